#include "platform/ads/AdManager.h"

#include "app/records/DataManager.h"
#include "platform/ads/AdManager_Android.h"

bool AdManager::m_isInited = false;

void AdManager::init() {
    m_isInited = true;
    AdManager_Android::init(kAdMediationDefault);
}

void AdManager::initIfNeeded() {
    if (!m_isInited) init();
}

// Only a record that exists and says so suppresses an ad; without one the ad is shown.
bool AdManager::isAdRemoved() {
    AppInfo* info = DataManager::sharedAppInfo();
    return info && info->isAdRemoved();
}

// Read at each call, so the host silences the ad's audio as the player set it at that moment.
bool AdManager::isMusicOff() {
    AppSettings* settings = DataManager::sharedAppSettings();
    return !(settings ? settings->getIsBackgroundSoundOn() : true);
}

void AdManager::prepareInterstitial() {
    if (isAdRemoved()) return;
    initIfNeeded();
    AdManager_Android::prepareInterstitial(isMusicOff());
}

bool AdManager::showInterstitial() {
    if (isAdRemoved()) return false;
    initIfNeeded();
    return AdManager_Android::showInterstitial(isMusicOff());
}

bool AdManager::isAdVideoCached() { return AdManager_Android::isAdVideoCached(); }

void AdManager::prepareAdVideo() {
    initIfNeeded();
    AdManager_Android::prepareAdVideo(isMusicOff());
}

bool AdManager::showAdVideo() {
    initIfNeeded();
    return AdManager_Android::showAdVideo(isMusicOff());
}
