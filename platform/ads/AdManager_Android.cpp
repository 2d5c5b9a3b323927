/*
 * Maps each ad operation to one static host method through JniHelper, giving the class, the method
 * name and the JNI signature. Name and signature must match the host's declaration exactly, since
 * the lookup is made by these strings at run time and the compiler cannot check them.
 */
#include "platform/ads/AdManager_Android.h"

#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {
// JNI class names use slashes where Java source uses dots.
const char* const kAdClass = "Ads/AdManager";
const char* const kBannerClass = "Ads/AdBanner";
} // namespace

// The enum is cast to jint to fit the "(I)V" signature; kAdMediationDefault arrives as 1.
void AdManager_Android::init(AdMediation mediation) {
    JniHelper::callStaticVoidMethod(kAdClass, "staticInit", "(I)V", static_cast<jint>(mediation));
}

void AdManager_Android::prepareInterstitial(bool musicOff) {
    JniHelper::callStaticVoidMethod(kAdClass, "staticPrepareInterstitial", "(Z)V", musicOff);
}

// "(Z)Z" stands for one boolean in and one boolean back; the result is the host's own answer.
bool AdManager_Android::showInterstitial(bool musicOff) {
    return JniHelper::callStaticBooleanMethod(kAdClass, "staticShowInterstitial", "(Z)Z", musicOff);
}

bool AdManager_Android::isAdVideoCached() {
    return JniHelper::callStaticBooleanMethod(kAdClass, "staticIsAdVideoCached", "()Z");
}

void AdManager_Android::prepareAdVideo(bool musicOff) {
    JniHelper::callStaticVoidMethod(kAdClass, "staticPrepareAdVideo", "(Z)V", musicOff);
}

bool AdManager_Android::showAdVideo(bool musicOff) {
    return JniHelper::callStaticBooleanMethod(kAdClass, "staticShowAdVideo", "(Z)Z", musicOff);
}

// Banner calls go to the second host class, not to the ad manager's.
void AdManager_Android::showBanner() { JniHelper::callStaticVoidMethod(kBannerClass, "staticShowBanner", "()V"); }

void AdManager_Android::dismissBanner() {
    JniHelper::callStaticVoidMethod(kBannerClass, "staticDismissBanner", "()V");
}

bool AdManager_Android::isBannerDisplaying() {
    return JniHelper::callStaticBooleanMethod(kBannerClass, "staticIsBannerDisplaying", "()Z");
}
