#pragma once
// The application record: the player's settings (and, with the save files, the application
// information and the purchases).
#include "app/records/AppSettings.h"

class AppData : public engine::Ref {
public:
    static AppData* create();
    AppData();
    ~AppData() override;

    AppSettings* getAppSettings() const { return m_appSettings; }
    bool isCoderNeed() const { return m_appSettings->isCoderNeed(); }

private:
    AppSettings* m_appSettings = nullptr;
};
