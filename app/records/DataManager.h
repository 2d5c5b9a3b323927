#pragma once
// The single owner of the player's and the application's records, reached through static
// accessors; created on first use and kept for the life of the process.
#include "app/records/AppData.h"

class DataManager : public engine::Ref {
public:
    static DataManager* sharedInstance();
    static AppData* sharedAppData();
    // Null when the data manager holds no application data.
    static AppSettings* sharedAppSettings();

    AppData* getAppData() const { return m_appData; }

private:
    DataManager();
    ~DataManager() override;

    AppData* m_appData = nullptr;
};
