#pragma once
// The host's interstitial reports as events; no screen listens to them in this build.
#include "platform/ads/AdTypes.h"

inline constexpr char kAdInterstitialCallbackEventDidCache[] = "kAdInterstitialCallbackEventDidCache";
inline constexpr char kAdInterstitialCallbackEventDidShow[] = "kAdInterstitialCallbackEventDidShow";
inline constexpr char kAdInterstitialCallbackEventDidDismiss[] = "kAdInterstitialCallbackEventDidDismiss";

class AdInterstitialCallback {
public:
    static void adInterstitialDidCache(AdInterstitialPlatform platform);
    static void adInterstitialDidShow(AdInterstitialPlatform platform);
    static void adInterstitialDidDismiss(AdInterstitialPlatform platform);
};
