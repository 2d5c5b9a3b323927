// The host's configuration update and its questions for the build constants. The getters may be
// called on any host thread and only read constants; the update is handed to the render thread.
#include "platform/PlatformEntryPoints.h"

#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "app/config/GameKeys.h"
#include "platform/remoteconfig/FirebaseConfig.h"

using engine::JniHelper;

extern "C" {

JNIEXPORT void JNICALL Java_Analysis_Firebase_FirebaseConfig_jniFirebaseConfigDidUpdate(JNIEnv*, jclass) {
    // The lambda captures nothing: a JNIEnv belongs to its own thread and the class reference ends
    // with this call, so neither may travel to the render thread.
    engine::runOnRenderThread([] { FirebaseConfig::callbackConfigDidUpdate(); });
}

// The JVM finds these functions by name, here method jniGameTarget of class GlobalConfig in
// package Global. Renaming either side still compiles and fails when Java first calls the method.
JNIEXPORT jint JNICALL Java_Global_GlobalConfig_jniGameTarget(JNIEnv*, jclass) { return kGameTarget; }

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniUmengKey(JNIEnv* env, jclass) {
    // Uses the env passed in, which belongs to the calling thread. The new string is a local
    // reference handed to Java as the result, so it must not be deleted here; the getters below
    // work the same way.
    return JniHelper::newStringUTF(env, kUmengKey);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniTAAppID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kTAAppID);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniTAServerUrl(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kTAServerUrl);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniGooglePlayBillingBase64Key(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kGooglePlayBillingBase64Key);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobAppID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kAdmobAppID);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobInterstitialID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kAdmobInterstitialID);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobVideoID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kAdmobVideoID);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobBannerID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kAdmobBannerID);
}

JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdIronSourceAppKey(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kAdIronSourceAppKey);
}

} // extern "C"
