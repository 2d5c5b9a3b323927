#pragma once
// What the application keeps about itself: the version that last ran, whether a purchase removed
// the ads, and the terms consent.
#include <string>

#include "framework/core/QLCoding.h"

namespace quillo2d {
class QLString;
class QLVersion;
} // namespace quillo2d

class AppInfo : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyLocalAppVersion;     // "1"
    static const std::string kCoderKeyIsAdRemoved;         // "2"
    static const std::string kCoderKeyIsAcceptGDPRConsent; // "3"

    static AppInfo* create();
    AppInfo();
    ~AppInfo() override;

    bool isAdRemoved() const { return m_isAdRemoved; }
    void setIsAdRemoved(bool removed);
    bool isAcceptGDPRConsent() const { return m_isAcceptGDPRConsent; }
    // Marks the record changed on every call, so a consent is always written.
    void setIsAcceptGDPRConsent(bool accept);
    // True until a stored record was read; never stored.
    bool isFirstLaunch() const { return m_isFirstLaunch; }
    void setIsFirstLaunch(bool first) { m_isFirstLaunch = first; }

    std::string localAppVersionStr() const;
    quillo2d::QLVersion* localAppVersion() const;
    static std::string currentAppVersionStr();
    static quillo2d::QLVersion* currentAppVersion();
    // Stores the running version when it differs from the stored text (compared as text). True
    // only when a stored version was replaced; the first store answers false.
    bool updateVersion();

    bool isCoderNeed() const { return m_isChanged; }
    // The saver puts the mark back when a write failed, so the next save tries again.
    void setIsCoderNeed(bool need) { m_isChanged = need; }

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    bool m_isChanged = false;
    quillo2d::QLString* m_localAppVersion = nullptr;
    bool m_isAdRemoved = false;
    bool m_isFirstLaunch = true;
    bool m_isAcceptGDPRConsent = false;
};
