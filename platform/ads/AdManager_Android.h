#pragma once
// One host call each, to the host classes "Ads/AdManager" and "Ads/AdBanner". A missing or
// throwing host method answers false.
#include "platform/ads/AdTypes.h"

class AdManager_Android {
public:
    static void init(AdMediation mediation);
    static void prepareInterstitial(bool musicOff);
    static bool showInterstitial(bool musicOff);
    static bool isAdVideoCached();
    static void prepareAdVideo(bool musicOff);
    static bool showAdVideo(bool musicOff);
    static void showBanner();
    static void dismissBanner();
    static bool isBannerDisplaying();
};
