/*
 * Creates and owns the two saved records and moves them between memory and their encrypted files.
 * The first call to the shared instance builds default records, loads each from its main file or
 * backup, and then refreshes the backups. The static getters go through that instance and so may
 * trigger loading, whereas the static save calls act only on an instance that already exists.
 * Player data is written at each save, application data only when it changed or its file is
 * absent.
 */
#include "app/records/DataManager.h"

#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/ui/QLFileHelper.h"

namespace {
DataManager* g_instance = nullptr;
} // namespace

DataManager* DataManager::sharedInstance() {
    // The pointer is set only after the constructor returns, so code run while loading must not
    // call this, or it would start a second load. The allocation may yield null, which is why the
    // static getters below test the manager.
    if (!g_instance) g_instance = new (std::nothrow) DataManager();
    return g_instance;
}

void DataManager::destroyInstance() {
    if (!g_instance) return;
    DataManager* manager = g_instance;
    // The global is cleared before the release, so code reached from the destructor finds no
    // manager instead of one being torn down.
    g_instance = nullptr;
    manager->release();
}

bool DataManager::hasInstance() { return g_instance != nullptr; }

AppData* DataManager::sharedAppData() {
    DataManager* manager = sharedInstance();
    return manager ? manager->getAppData() : nullptr;
}

AppInfo* DataManager::sharedAppInfo() {
    AppData* data = sharedAppData();
    return data ? data->getAppInfo() : nullptr;
}

AppSettings* DataManager::sharedAppSettings() {
    AppData* data = sharedAppData();
    return data ? data->getAppSettings() : nullptr;
}

AppPurchase* DataManager::sharedAppPurchase() {
    AppData* data = sharedAppData();
    return data ? data->getAppPurchase() : nullptr;
}

UserData* DataManager::currentUser() {
    DataManager* manager = sharedInstance();
    return manager ? manager->getUserData() : nullptr;
}

// The record is touched only once a file has been decoded into a coder, so a failed read leaves
// the values it was created with.
RecordSource DataManager::load(quillo2d::QLCoding* record, const std::string& mainPath, const std::string& backupPath) {
    bool ok = false;
    quillo2d::QLCoder* coder = quillo2d::QLKeyedArchiver::unarchiveObjectWithFile(mainPath, kGameEncryptKey, &ok);
    if (ok && coder) {
        record->initWithCoder(coder);
        return RecordSource::MainFile;
    }
    coder = quillo2d::QLKeyedArchiver::unarchiveObjectWithFile(backupPath, kGameEncryptKey, &ok);
    // This affects logging only: it tells an unreadable main file from a missing one.
    const bool mainExists = engine::FileUtils::getInstance()->isFileExist(mainPath);
    if (ok && coder) {
        engine::log("DataManager: %s %s, using its backup", mainPath.c_str(), mainExists ? "could not be read" : "is missing");
        record->initWithCoder(coder);
        return RecordSource::Backup;
    }
    // When neither file exists, as on a first start, defaults are normal and nothing is logged.
    if (mainExists || engine::FileUtils::getInstance()->isFileExist(backupPath)) {
        engine::log("DataManager: neither %s nor its backup could be read, using defaults", mainPath.c_str());
    }
    return RecordSource::Defaults;
}

DataManager::DataManager() {
    // Both records exist with their defaults before loading, so a failed load still leaves usable
    // objects behind the getters.
    engine::assignRetained(m_userData, UserData::create());
    engine::assignRetained(m_appData, AppData::create());
    m_userDataSource = load(m_userData, FileConfig::getUserDataFilePath(), FileConfig::getUserDataFilePathForBackup());
    m_appDataSource = load(m_appData, FileConfig::getAppDataFilePath(), FileConfig::getAppDataFilePathForBackup());
    // Only a main file that loaded refreshes its backup: a backup that served stays as it is.
    if (m_userDataSource == RecordSource::MainFile &&
        !quillo2d::QLFileHelper::copyFile(FileConfig::getUserDataFilePath(), FileConfig::getUserDataFilePathForBackup())) {
        engine::log("DataManager: could not write %s", FileConfig::getUserDataFilePathForBackup().c_str());
    }
    if (m_appDataSource == RecordSource::MainFile &&
        !quillo2d::QLFileHelper::copyFile(FileConfig::getAppDataFilePath(), FileConfig::getAppDataFilePathForBackup())) {
        engine::log("DataManager: could not write %s", FileConfig::getAppDataFilePathForBackup().c_str());
    }
    // This comes after loading so that it works on the stored application info, not on the fresh
    // defaults.
    m_appData->getAppInfo()->updateVersion();
}

DataManager::~DataManager() {
    engine::safeRelease(m_appData);
    engine::safeRelease(m_userData);
}

void DataManager::writeUserData() {
    const std::string path = FileConfig::getUserDataFilePath();
    // No change mark is consulted here, so each call rewrites the player file.
    if (!quillo2d::QLKeyedArchiver::archiveObjectToFile(m_userData, path, kGameEncryptKey)) {
        engine::log("DataManager: could not write %s", path.c_str());
    }
}

void DataManager::writeAppData() {
    const std::string path = FileConfig::getAppDataFilePath();
    // Both conditions are needed: on a first start nothing may be marked as changed, yet the
    // absent file still has to be written.
    if (!m_appData->isCoderNeed() && engine::FileUtils::getInstance()->isFileExist(path)) return;
    // Encoding clears the change marks; a write that fails must leave them for the next save.
    const AppData::ChangeMarks marks = m_appData->getChangeMarks();
    if (!quillo2d::QLKeyedArchiver::archiveObjectToFile(m_appData, path, kGameEncryptKey)) {
        m_appData->restoreChangeMarks(marks);
        engine::log("DataManager: could not write %s", path.c_str());
    }
}

void DataManager::saveUserData() {
    // The global is tested directly because sharedInstance() would create a manager and load the
    // files just to save them.
    if (g_instance) g_instance->writeUserData();
}

void DataManager::saveAppData() {
    if (g_instance) g_instance->writeAppData();
}

void DataManager::saveDataManager() {
    if (g_instance) g_instance->save();
}

void DataManager::save() {
    // The two writes are independent: a failed player write is logged and the application data is
    // still attempted.
    writeUserData();
    writeAppData();
}
