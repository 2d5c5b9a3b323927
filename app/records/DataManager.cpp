#include "app/records/DataManager.h"

DataManager* DataManager::sharedInstance() {
    // Never destroyed: records are reached until the process ends.
    static DataManager* instance = new DataManager();
    return instance;
}

AppData* DataManager::sharedAppData() { return sharedInstance()->getAppData(); }

AppSettings* DataManager::sharedAppSettings() {
    AppData* data = sharedAppData();
    return data ? data->getAppSettings() : nullptr;
}

DataManager::DataManager() { engine::assignRetained(m_appData, AppData::create()); }

DataManager::~DataManager() { engine::safeRelease(m_appData); }
