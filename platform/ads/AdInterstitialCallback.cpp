/*
 * Turns each interstitial report into one event on the shared event center, with the network
 * number as its payload. No state is kept between reports.
 */
#include "platform/ads/AdInterstitialCallback.h"

#include "framework/core/QLEventCenter.h"
#include "framework/core/QLNumber.h"

using quillo2d::QLEventCenter;
using quillo2d::QLNumber;

namespace {
// The number is wrapped in a QLNumber because the event center takes an object as payload, not a
// plain int.
void post(const char* name, AdInterstitialPlatform platform) {
    QLEventCenter::sharedInstance()->postEvent(name, QLNumber::create(static_cast<int>(platform)));
}
} // namespace

void AdInterstitialCallback::adInterstitialDidCache(AdInterstitialPlatform platform) {
    post(kAdInterstitialCallbackEventDidCache, platform);
}
void AdInterstitialCallback::adInterstitialDidShow(AdInterstitialPlatform platform) {
    post(kAdInterstitialCallbackEventDidShow, platform);
}
void AdInterstitialCallback::adInterstitialDidDismiss(AdInterstitialPlatform platform) {
    post(kAdInterstitialCallbackEventDidDismiss, platform);
}
