#include "app/records/AppData.h"

#include <new>

AppData* AppData::create() {
    AppData* data = new (std::nothrow) AppData();
    if (data) data->autorelease();
    return data;
}

AppData::AppData() { engine::assignRetained(m_appSettings, AppSettings::create()); }

AppData::~AppData() { engine::safeRelease(m_appSettings); }
