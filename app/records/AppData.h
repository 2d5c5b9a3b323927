#pragma once
// The application record saved in "appdata.bin": the application information, the player's
// settings and the purchases.
#include <string>

#include "app/records/AppInfo.h"
#include "app/records/AppPurchase.h"
#include "app/records/AppSettings.h"

class AppData : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyAppInfo;     // "1"
    static const std::string kCoderKeyAppSettings; // "2"
    static const std::string kCoderKeyAppPurchase; // "3", only when the purchases are not empty

    static AppData* create();
    AppData();
    ~AppData() override;

    AppInfo* getAppInfo() const { return m_appInfo; }
    AppSettings* getAppSettings() const { return m_appSettings; }
    AppPurchase* getAppPurchase() const { return m_appPurchase; }
    bool isCoderNeed() const;

    // The three change marks, taken before a save and put back when its write failed.
    struct ChangeMarks {
        bool info = false;
        bool settings = false;
        bool purchase = false;
    };
    ChangeMarks getChangeMarks() const;
    void restoreChangeMarks(const ChangeMarks& marks);

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // A missing key leaves that record as it is.
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    AppInfo* m_appInfo = nullptr;
    AppSettings* m_appSettings = nullptr;
    AppPurchase* m_appPurchase = nullptr;
};
