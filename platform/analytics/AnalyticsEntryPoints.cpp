// The analytics host's questions. Both may come on any host thread: they only read constant texts.
#include "platform/PlatformEntryPoints.h"

#include "engine/jni/JniHelper.h"
#include "framework/ui/QLDeviceHelper.h"
#include "platform/analytics/UmengTypes.h"

using engine::JniHelper;

extern "C" {

JNIEXPORT jstring JNICALL Java_Analysis_Umeng_UmengManager_getLevelExitID(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, kUmengEventLevelExit);
}

JNIEXPORT jstring JNICALL Java_Analysis_ThinkingAnalytics_TAConstant_jniGetChannel(JNIEnv* env, jclass) {
    return JniHelper::newStringUTF(env, quillo2d::QLDeviceHelper::getMarketName());
}

} // extern "C"
