#pragma once
// The stage the hall's tests stand on: a phone (1080 x 1920) or tablet (1536 x 2048) frame
// fitted as the shell fits it, the generated resource folder, fresh player records in a fresh
// writable folder, and screenshots under screenshots/hall/.
#include <string>

#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "framework/ui/QLLanguageManager.h"
#include "support/JvmFixture.h"
#include "support/StageTest.h"

namespace halltest {

// The cutout frame is a tall phone; its safe insets come from the Java side (see CutoutHallTest).
enum class Device { Phone, Tablet, Cutout };

class HallTest : public testsupport::StageTest {
protected:
    explicit HallTest(Device device = Device::Phone);
    void SetUp() override;
    void TearDown() override;

    static void setLanguage(quillo2d::QLLanguageType language);
    static void releaseKey(engine::EventKeyboard::KeyCode code = engine::EventKeyboard::KeyCode::KEY_BACK);
    // Frames until the given seconds have passed at the fixed step.
    static void seconds(float duration);
    static std::string shot(const std::string& name);
    static engine::Size winSize();
    // A reference distance on the running screen.
    static float R(float v);
    // Taps the centre of a node, in world space.
    static void tapNode(engine::Node* node);
    static engine::Vec2 worldCentre(engine::Node* node);
    // Frames until the image worker has handed over every page picture asked for; false when
    // it never does.
    static bool framesUntilPagesLoaded();

    Device device() const { return m_device; }

private:
    Device m_device;
};

// A hall on the cutout frame, with the host scripted to answer a 120 px cutout at the top and a
// 90 px bar at the bottom. The host is asked for its insets once per process, so each program
// that uses this stands on its own and runs in the JVM.
class CutoutHallTest : public HallTest {
protected:
    CutoutHallTest() : HallTest(Device::Cutout) {}
    static void SetUpTestSuite() {
        JNIEnv* env = testsupport::jvmEnv();
        ASSERT_NE(env, nullptr);
        // Bottom, left, right, top in pixels.
        jintArray insets = env->NewIntArray(4);
        const jint values[] = {90, 0, 0, 120};
        env->SetIntArrayRegion(insets, 0, 4, values);
        engine::JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", false, true,
                                                insets);
        env->DeleteLocalRef(insets);
    }
};

} // namespace halltest
