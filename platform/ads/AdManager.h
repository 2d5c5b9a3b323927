#pragma once
// The screens' way to the host's ads. Interstitials are suppressed once a purchase removed ads;
// rewarded videos never are. Render thread only.
#include "platform/ads/AdTypes.h"

class AdManager {
public:
    static void init();
    static void prepareInterstitial();
    static bool showInterstitial();
    // Asks the host only; the bridge is not started by it.
    static bool isAdVideoCached();
    static void prepareAdVideo();
    static bool showAdVideo();

    static bool isInited() { return m_isInited; }

private:
    static void initIfNeeded();
    static bool isAdRemoved();
    static bool isMusicOff();

    static bool m_isInited;
};
