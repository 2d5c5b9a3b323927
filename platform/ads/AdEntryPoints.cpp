// The host's ad reports. The host calls them from threads of its own, so each only copies its
// arguments and hands the rest to the render thread, where the listeners run.
#include "platform/PlatformEntryPoints.h"

#include "engine/base/RenderThread.h"
#include "platform/ads/AdBannerCallback.h"
#include "platform/ads/AdInterstitialCallback.h"
#include "platform/ads/AdVideoCallback.h"

using engine::runOnRenderThread;

extern "C" {

// The number is captured by value because the lambda can run after this call has returned. The
// JNIEnv is left unnamed and uncaptured: it is valid only on the thread the host called from.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoCompleted(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdVideoCallback::adVideoCompleted(platform); });
}

JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidCache(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdVideoCallback::adVideoDidCache(platform); });
}

// This report brings no network number, so nothing is captured and the listeners get an event
// without a payload.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidCacheFailed(JNIEnv*, jclass) {
    runOnRenderThread([] { AdVideoCallback::adVideoDidCacheFailed(); });
}

JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidShow(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdVideoCallback::adVideoDidShow(platform); });
}

// Unlike the failed cache report, a failed show names its network, which travels on to the event.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidShowFailed(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdVideoCallback::adVideoDidShowFailed(platform); });
}

// Dismissal is a report separate from completion; neither one triggers the other here.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidDismiss(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdVideoCallback::adVideoDidDismiss(platform); });
}

// The interstitial reports share the host class with the video reports but go to their own
// callback class, so their events have different names.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidCache(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdInterstitialCallback::adInterstitialDidCache(platform); });
}

JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidShow(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdInterstitialCallback::adInterstitialDidShow(platform); });
}

JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidDismiss(JNIEnv*, jclass, jint platform) {
    runOnRenderThread([platform] { AdInterstitialCallback::adInterstitialDidDismiss(platform); });
}

// The raw pixel height crosses threads unchanged; the conversion needs the GL view and therefore
// waits until the lambda runs.
JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerDidGetHeight(JNIEnv*, jclass, jfloat pixels) {
    runOnRenderThread([pixels] { AdBannerCallback::adBannerDidGetHeight(pixels); });
}

// The function name encodes the host class Ads.AdBanner and its native method, which is how the
// runtime finds it by name; renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerWillDisplay(JNIEnv*, jclass) {
    runOnRenderThread([] { AdBannerCallback::adBannerWillDisplay(); });
}

JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerWillDismiss(JNIEnv*, jclass) {
    runOnRenderThread([] { AdBannerCallback::adBannerWillDismiss(); });
}

} // extern "C"
