/*
 * Sends banner calls straight to the host bridge; the one value kept here is the height last
 * written through setAdHeightInternal.
 */
#include "platform/ads/AdBanner.h"

#include "app/records/DataManager.h"
#include "platform/ads/AdManager_Android.h"

float AdBanner::m_adHeight = 0.0f;

// Without an app record nothing suppresses the banner, so it is requested.
void AdBanner::showBanner() {
    AppInfo* info = DataManager::sharedAppInfo();
    if (info && info->isAdRemoved()) return;
    AdManager_Android::showBanner();
}

void AdBanner::dismissBanner() { AdManager_Android::dismissBanner(); }

bool AdBanner::isBannerDisplaying() { return AdManager_Android::isBannerDisplaying(); }

// The stored height survives a dismissal, so the host is asked at each call before it is returned.
float AdBanner::getAdHeight() { return isBannerDisplaying() ? m_adHeight : 0.0f; }
