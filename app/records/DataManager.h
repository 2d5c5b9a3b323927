#pragma once
// The single owner of the two saved roots: the player record and the application record. Both
// are loaded when the manager is first used (a damaged main file falls back to its backup, a
// main file that loaded refreshes its backup) and kept for the life of the process, so callers
// may keep the pointers they get. Render thread only.
#include "app/records/AppData.h"
#include "app/records/FileConfig.h"
#include "app/records/UserData.h"

class DataManager : public engine::Ref {
public:
    // Created on first use, which loads both save files.
    static DataManager* sharedInstance();
    // Tests only: drops the records without saving (the game never calls it).
    static void destroyInstance();
    static bool hasInstance();

    static AppData* sharedAppData();
    static AppInfo* sharedAppInfo();
    static AppSettings* sharedAppSettings();
    static AppPurchase* sharedAppPurchase();
    static UserData* currentUser();

    AppData* getAppData() const { return m_appData; }
    UserData* getUserData() const { return m_userData; }
    RecordSource getAppDataSource() const { return m_appDataSource; }
    RecordSource getUserDataSource() const { return m_userDataSource; }

    // Each does nothing while no data manager exists. A failed write is logged with its file and
    // leaves the records as they were, so the next save tries again.
    static void saveUserData();
    // Skipped while no application record changed and "appdata.bin" exists.
    static void saveAppData();
    static void saveDataManager();
    void save();

private:
    DataManager();
    ~DataManager() override;

    // Reads the record from its main file, else its backup; answers where it came from.
    static RecordSource load(quillo2d::QLCoding* record, const std::string& mainPath, const std::string& backupPath);
    void writeUserData();
    void writeAppData();

    AppData* m_appData = nullptr;
    UserData* m_userData = nullptr;
    RecordSource m_appDataSource = RecordSource::Defaults;
    RecordSource m_userDataSource = RecordSource::Defaults;
};
