#pragma once
// The stage the game-screen tests stand on: a phone (1080 x 1920), tablet (1536 x 2048) or tall
// phone (1080 x 2340) frame
// fitted to the 480-wide design, a resource folder of small fixtures (flat-coloured sprite
// frames, WebP pictures, string tables in three languages, Debian fonts under the game's names,
// effects in the engine's formats), a fresh writable folder for the saves, and keys and
// screenshots under screenshots/game_screen/.
#include <string>

#include "engine/scene/Event.h"
#include "framework/ui/QLLanguageManager.h"
#include "support/StageTest.h"

namespace screentest {

// Tall is a 1080 x 2340 phone, the one with unsafe strips in the strips test.
enum class Device { Phone, Tablet, Tall };

class ScreenTest : public testsupport::StageTest {
protected:
    explicit ScreenTest(Device device = Device::Phone);
    void SetUp() override;
    void TearDown() override;

    // The game language and the stored setting, which picks the fonts.
    static void setLanguage(quillo2d::QLLanguageType language);
    static void releaseKey(engine::EventKeyboard::KeyCode code = engine::EventKeyboard::KeyCode::KEY_BACK);
    // Frames until the given seconds have passed at the fixed step.
    static void seconds(float duration);
    static std::string shot(const std::string& name);
    static const std::string& resourceRoot();
    static engine::Size winSize();

private:
    Device m_device;
};




} // namespace screentest
