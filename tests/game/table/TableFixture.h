#pragma once
// The stage of the table view tests: a phone (1080 x 1920) or tablet (1536 x 2048) frame fitted
// like the game fits it, frames of 0.01 s, the game sheet's frames drawn as plain pictures of
// the right sizes under their real names, sound counted through the sound player's ids, a
// table model dealt from a stored list, and pixel probes of the last frame.
#include <string>
#include <vector>

#include "app/records/LevelCfg.h"
#include "engine/base/Geometry.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/scene/Color.h"
#include "engine/scene/Scene.h"
#include "game/rules/TableData.h"
#include "support/StageTest.h"

namespace tabletest {

constexpr float kDt = 0.01f;
const engine::Size kPhone(1080, 1920);
const engine::Size kTablet(1536, 2048);

// Fixture colours: what a probe of each picture reads.
const engine::Color4B kFrontColour(250, 250, 240, 255);
const engine::Color4B kBackColour(40, 70, 160, 255);
engine::Color4B suitColour(int suit);

// R(v) for the running screen.
float R(float v);

// Adds every frame the views use to the frame cache; a name in `skip` is left out.
void addTableFrames(const std::vector<std::string>& skip = {});
// The 52 ids in a seeded order: the stored deal of the picture tests.
std::vector<int> storedDeal(unsigned seed);
LevelCfg* levelCfg(int level, const std::vector<int>& ids);

inline int cardId(CardShape shape, CardNum num) { return (shape - 1) * kCardRankCount + num; }
// Cards of the ids, the first `down` face down and the rest face up.
CardList makeCards(const std::vector<int>& ids, int down = 0);

class TableStage : public testsupport::StageTest {
protected:
    explicit TableStage(const engine::Size& frame = kPhone) : StageTest(frame) {}
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Frames of 0.01 s until the stage has run this long since the last call.
    static void run(float seconds);
    static void setLeftHand(bool left);
    static float winW();
    static float winH();

    // The sounds started since the last call: (deal, turn).
    struct Sounds {
        int deal = 0;
        int turn = 0;
    };
    Sounds takeSounds();

    // The pixel under a design point in the last frame.
    engine::Color4B pixel(const engine::Vec2& point);
    engine::Color4B pixel(float x, float y) { return pixel(engine::Vec2(x, y)); }

    TableData* dealtTable(const std::vector<int>& ids);

    engine::Scene* m_scene = nullptr;

private:
    engine::SoftwareRenderer m_probe;
    int m_lastSoundId = -1;
};

class TabletStage : public TableStage {
protected:
    TabletStage() : TableStage(kTablet) {}
};

} // namespace tabletest
