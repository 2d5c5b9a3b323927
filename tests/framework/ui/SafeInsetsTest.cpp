// A host whose inset array is too short: the insets are asked once per process, so this case has
// a process of its own.
#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"
#include "framework/ui/QLDeviceHelper.h"
#include "support/JvmFixture.h"
#include "UiTestSupport.h"

using namespace quillo2d;

TEST(QLDeviceHelper, ShortInsetArrayLeavesTheVisibleRectangle) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    jintArray insets = env->NewIntArray(2);
    const jint values[] = {45, 30}; // bottom and left only
    env->SetIntArrayRegion(insets, 0, 2, values);
    engine::JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", false, true, insets);
    env->DeleteLocalRef(insets);
    uitest::useFrame(1080, 2340);
    EXPECT_TRUE(QLDeviceHelper_Android::getSafeInsets().empty());
    engine::Rect safe = QLDeviceHelper::getAnroidSafeAreaRect();
    EXPECT_TRUE(safe.equals(engine::Rect(0, 0, 480, 1040))) << safe.origin.x << "," << safe.origin.y << " "
                                                            << safe.size.width << "x" << safe.size.height;
    EXPECT_FALSE(env->ExceptionCheck());
}
