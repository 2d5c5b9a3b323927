/*
 * Publishes each rewarded-video report as an event and holds the single listener pointer that
 * dialogs compare themselves with. Posting never consults that pointer: an event goes out whoever
 * the listener is, and the check is left to the handlers.
 */
#include "platform/ads/AdVideoCallback.h"

#include "framework/core/QLEventCenter.h"
#include "framework/core/QLNumber.h"

using quillo2d::QLEventCenter;
using quillo2d::QLNumber;

// Null means that no dialog currently claims the reward.
engine::Ref* AdVideoCallback::m_listener = nullptr;

namespace {
void post(const char* name, AdVideoPlatform platform) {
    QLEventCenter::sharedInstance()->postEvent(name, QLNumber::create(static_cast<int>(platform)));
}
} // namespace

void AdVideoCallback::adVideoCompleted(AdVideoPlatform platform) { post(kAdVideoCallbackEventCompleted, platform); }
void AdVideoCallback::adVideoDidCache(AdVideoPlatform platform) { post(kAdVideoCallbackEventDidCache, platform); }
// There is no network number to wrap here, so handlers of this event receive null.
void AdVideoCallback::adVideoDidCacheFailed() {
    QLEventCenter::sharedInstance()->postEvent(kAdVideoCallbackEventDidCacheFailed, nullptr);
}
void AdVideoCallback::adVideoDidShow(AdVideoPlatform platform) { post(kAdVideoCallbackEventDidShow, platform); }
void AdVideoCallback::adVideoDidShowFailed(AdVideoPlatform platform) {
    post(kAdVideoCallbackEventDidShowFailed, platform);
}
void AdVideoCallback::adVideoDidDismiss(AdVideoPlatform platform) { post(kAdVideoCallbackEventDidDismiss, platform); }
