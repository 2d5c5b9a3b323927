/*
 * Checks that a boot clock object reads the uptime from a static Java method when constructed and
 * keeps that value. The two tests need different class paths: one requires the Java class, the
 * other skips itself when the class is there.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/jni/JniHelper.h"
#include "framework/core/QLDateBoot.h"
#include "support/JvmFixture.h"

using quillo2d::QLDateBoot;

namespace {
const char* const kBootClass = "Quillo2D/Date/QLDateBoot";

bool bootClassPresent(JNIEnv* env) {
    jclass found = env->FindClass(kBootClass);
    if (!found) {
        // A failed FindClass leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        env->ExceptionClear();
        return false;
    }
    env->DeleteLocalRef(found);
    return true;
}
} // namespace

TEST(QLDateBoot, ReadsTheHostUptimeOnceWhenMade) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    ASSERT_TRUE(bootClassPresent(env));
    engine::JniHelper::callStaticVoidMethod(kBootClass, "reset", "()V");
    engine::JniHelper::callStaticVoidMethod(kBootClass, "setUptime", "(D)V", 1234.5);
    engine::AutoreleasePool pool;
    QLDateBoot* boot = QLDateBoot::now();
    engine::JniHelper::callStaticVoidMethod(kBootClass, "setUptime", "(D)V", 99.0);
    EXPECT_EQ(boot->getSeconds(), 1234.5);
    EXPECT_EQ(QLDateBoot().getSeconds(), 99.0);
    // Two objects were made and two calls counted, so getSeconds adds none of its own.
    EXPECT_EQ(engine::JniHelper::callStaticIntMethod(kBootClass, "callCount", "()I"), 2);
}

// Run with a class path that lacks the stand-in (see the test list); skipped where it is present.
TEST(QLDateBootMissingClass, ReadsZero) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    if (bootClassPresent(env)) GTEST_SKIP() << "the boot clock class is on the class path";
    EXPECT_EQ(QLDateBoot().getSeconds(), 0.0);
}
