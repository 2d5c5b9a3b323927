/*
 * Keeps the last stored application version, the ad removal and the consent, with a change mark
 * that tells the owner when a save is due. A stored record has to be read before updateVersion
 * runs, since the comparison needs the earlier version. Setters and updateVersion raise the mark,
 * and encoding clears it.
 */
#include "app/records/AppInfo.h"

#include "framework/core/QLCoder.h"
#include "framework/core/QLString.h"
#include "framework/core/QLVersion.h"
#include "framework/ui/QLAppHelper.h"

const std::string AppInfo::kCoderKeyLocalAppVersion = "1";
const std::string AppInfo::kCoderKeyIsAdRemoved = "2";
const std::string AppInfo::kCoderKeyIsAcceptGDPRConsent = "3";

AppInfo* AppInfo::create() { return engine::newAutoreleased<AppInfo>(); }

AppInfo::AppInfo() = default;

AppInfo::~AppInfo() { engine::safeRelease(m_localAppVersion); }

void AppInfo::setIsAdRemoved(bool removed) {
    // Setting the same value again does not raise the mark, which avoids a needless save.
    if (removed == m_isAdRemoved) return;
    m_isAdRemoved = removed;
    m_isChanged = true;
}

void AppInfo::setIsAcceptGDPRConsent(bool accept) {
    m_isAcceptGDPRConsent = accept;
    m_isChanged = true;
}

// An empty text stands for no stored version, whether the pointer is null or the text itself is
// empty; updateVersion depends on this.
std::string AppInfo::localAppVersionStr() const {
    return m_localAppVersion ? m_localAppVersion->getString() : std::string();
}

quillo2d::QLVersion* AppInfo::localAppVersion() const { return quillo2d::QLVersion::create(localAppVersionStr()); }

std::string AppInfo::currentAppVersionStr() { return quillo2d::QLAppHelper::appVersion(); }

quillo2d::QLVersion* AppInfo::currentAppVersion() { return quillo2d::QLVersion::create(currentAppVersionStr()); }

// With nothing stored, "1.3" is saved and the answer is false; with "1.2" stored it is replaced
// and the answer is true; with "1.3" stored nothing changes. A downgrade also answers true, since
// the texts are only tested for equality.
bool AppInfo::updateVersion() {
    const std::string current = currentAppVersionStr();
    // Copied before the member is replaced, because the return value depends on the old text.
    const std::string stored = localAppVersionStr();
    if (stored == current && !stored.empty()) return false;
    engine::assignRetained(m_localAppVersion, quillo2d::QLString::create(current));
    m_isChanged = true;
    return !stored.empty();
}

void AppInfo::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeStringForKey(localAppVersionStr(), kCoderKeyLocalAppVersion);
    coder->encodeBoolForKey(m_isAdRemoved, kCoderKeyIsAdRemoved);
    coder->encodeBoolForKey(m_isAcceptGDPRConsent, kCoderKeyIsAcceptGDPRConsent);
    // Cleared before the outcome of the write is known, so a failed write needs
    // setIsCoderNeed(true) to be saved later.
    m_isChanged = false;
}

void AppInfo::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    quillo2d::QLString* version = coder->decodeStringForKey(kCoderKeyLocalAppVersion);
    engine::assignRetained(m_localAppVersion, version ? version : quillo2d::QLString::create(""));
    // A missing key resets the flag to false instead of keeping the held value.
    m_isAdRemoved = coder->decodeBoolForKey(kCoderKeyIsAdRemoved, false);
    m_isAcceptGDPRConsent = coder->decodeBoolForKey(kCoderKeyIsAcceptGDPRConsent, false);
    // Reading any record ends the first launch, even one without a version.
    m_isFirstLaunch = false;
}
