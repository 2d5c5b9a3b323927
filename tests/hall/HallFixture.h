#pragma once
// The stage the hall's tests stand on: a phone (1080 x 1920) or tablet (1536 x 2048) frame
// fitted as the shell fits it, the generated resource folder, fresh player records in a fresh
// writable folder, and screenshots under screenshots/hall/.
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "framework/ui/QLLanguageManager.h"
#include "support/StageTest.h"

namespace halltest {

// The cutout frame is a tall phone; its safe insets come from the Java side (see CutoutTest).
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

} // namespace halltest
