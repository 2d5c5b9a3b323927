#include "app/records/AppData.h"

#include <new>

AppData* AppData::create() {
    return engine::newAutoreleased<AppData>();
}

AppData::AppData() { engine::assignRetained(m_appSettings, AppSettings::create()); }

AppData::~AppData() { engine::safeRelease(m_appSettings); }
