// The effect data plays through the engine's own effect classes: every armature movement with
// its pictures found, single movements completing after their length and looping ones never,
// the win skeleton's two animations, and the particle files each with its texture.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/AssetsFixture.h"
#include "engine/base/AssetRecord.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/StageTest.h"

namespace {

// One update step, a sixtieth of a second; the tests advance time by hand with it.
constexpr float kDt = 1.0f / 60.0f;

struct Movement {
    const char* file;
    const char* armature;
    const char* movement;
    // In seconds, since dividing it by kDt gives a number of frames.
    float length;
    bool loop;
};

// LevelpointEffect is listed twice, once for each of its movements, so its file is also added
// twice in one test and must be accepted both times.
const Movement kMovements[] = {
    {"GameLayer/Animations/CollectCardEffect/CollectCardEffect.ExportJson", "CollectCardEffect", "CollectCardEffect",
     0.5f, false},
    {"GameLayer/Animations/MagicEffect/MagicEffect.ExportJson", "MagicEffect", "MagicEffect", 1.67f, false},
    {"Animation/LevelpointEffect/LevelpointEffect.ExportJson", "LevelpointEffect", "Unlock", 1.5f, false},
    {"Animation/LevelpointEffect/LevelpointEffect.ExportJson", "LevelpointEffect", "Normal", 1.2f, true},
    {"Animation/MapAwardEffect/MapAwardEffect.ExportJson", "MapAwardEffect", "MapAwardEffect", 1.5f, false},
    {"Animation/ShopVideoRewardEffect/ShopVideoRewardEffect.ExportJson", "ShopVideoRewardEffect",
     "ShopVideoRewardEffect", 2.0f, true},
};

// Lists the recorded requests that found nothing, as kind and name. The tests compare the result
// with an empty vector instead of asking whether it is empty, so a failure prints the names.
std::vector<std::string> missingPictures() {
    std::vector<std::string> missing;
    for (const engine::AssetRequest& request : engine::AssetRecord::requests()) {
        if (!request.found) missing.push_back(std::string(engine::AssetRecord::kindName(request.kind)) + " " + request.name);
    }
    return missing;
}

// The parameter is the definition folder searched first, so a picture absent from one definition
// shows up in that definition's run.
class Effects : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        assetstest::useResources(GetParam());
        // Old requests are cleared before recording starts, so missingPictures reports on this
        // test alone.
        engine::AssetRecord::clear();
        engine::AssetRecord::setEnabled(true);
    }
    void TearDown() override {
        engine::AssetRecord::setEnabled(false);
        engine::AssetRecord::clear();
        // Drops the shared armature data and frames, so the next definition loads its own instead
        // of finding these.
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    engine::AutoreleasePool m_pool;
};

TEST_P(Effects, EveryArmatureMovementPlaysWithItsPictures) {
    for (const Movement& m : kMovements) {
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(m.file)) << m.file;
        engine::Armature* armature = engine::Armature::create(m.armature);
        ASSERT_NE(armature, nullptr) << m.armature;
        int completes = 0;
        armature->getAnimation()->setMovementEventCallFunc(
            [&completes](engine::Armature*, engine::MovementEventType type, const std::string&) {
                if (type == engine::COMPLETE) ++completes;
            });
        armature->getAnimation()->play(m.movement);
        // Rounded up to whole frames: 1.67 seconds is 100.2 frames, so 101, and 0.5 seconds is 30.
        const int lengthFrames = static_cast<int>(std::ceil(m.length / kDt));
        // Stops two frames early to leave room for float rounding. For 0.5 seconds that is 28
        // updates, about 0.467 seconds, when nothing may have completed yet.
        for (int frame = 0; frame < lengthFrames - 2; ++frame) armature->update(kDt);
        EXPECT_EQ(completes, 0) << m.movement << " completed before its length";
        // Brings the total to three lengths plus two frames, 92 updates for a 30-frame movement.
        // That is long enough for a single movement that wrongly repeats to be counted more than
        // once.
        for (int frame = 0; frame < 2 * lengthFrames + 4; ++frame) armature->update(kDt);
        // A looping movement must not send COMPLETE at all, even after several rounds.
        EXPECT_EQ(completes, m.loop ? 0 : 1) << m.movement;
    }
    // Checked after all movements have played, so it covers what was requested while loading and
    // while playing.
    EXPECT_EQ(missingPictures(), std::vector<std::string>()) << GetParam();
}

// Adds all the armature files above and checks that none of them brings in a WinEffect armature;
// that effect exists as a skeleton, tested next.
TEST_P(Effects, TheWinArmatureIsNotDefinedAnywhere) {
    engine::LogCapture log;
    for (const Movement& m : kMovements) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(m.file);
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData("WinEffect"), nullptr);
}

TEST_P(Effects, TheWinSkeletonPlaysBothAnimations) {
    // The last argument scales the skeleton from 1620 reference units to the 480-wide layout,
    // about 0.296.
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(
        "GameLayer/Animations/WinEffect/WinEffect.json", "GameLayer/Animations/WinEffect/WinEffect.atlas", 480.0f / 1620.0f);
    ASSERT_NE(skeleton, nullptr);
    for (const char* slot : {"rays", "trophy", "ribbon", "star1", "star2", "star3"}) {
        EXPECT_NE(skeleton->getSlot(slot), nullptr) << slot;
    }
    int appearDone = 0, loopDone = 0;
    engine::TrackEntry* appear = skeleton->setAnimation(0, "WinAppearEffect", false);
    ASSERT_NE(appear, nullptr);
    // The listener belongs to this track entry, not to the track, so the two animations are
    // counted separately.
    skeleton->setTrackCompleteListener(appear, [&appearDone](engine::TrackEntry*) { ++appearDone; });
    // 40 updates are about 0.67 seconds; the appear animation must end within them and report it
    // exactly once.
    for (int frame = 0; frame < 40; ++frame) skeleton->update(kDt);
    EXPECT_EQ(appearDone, 1);
    // Uses track 0 again, so the loop takes the place of the finished appear animation.
    engine::TrackEntry* loop = skeleton->setAnimation(0, "WinLoopEffect", true);
    ASSERT_NE(loop, nullptr);
    skeleton->setTrackCompleteListener(loop, [&loopDone](engine::TrackEntry*) { ++loopDone; });
    // 298 updates, about 4.97 seconds. Two rounds must fit, so one may last about 2.48 seconds at
    // most; the ten extra frames are slack beyond two rounds of 144.
    for (int frame = 0; frame < 2 * 144 + 10; ++frame) skeleton->update(kDt);
    // Each round of a looping track is heard; the track itself never stops.
    EXPECT_GE(loopDone, 2);
    // The entry started above must still be the current one after its rounds.
    EXPECT_EQ(skeleton->getCurrent(0), loop);
    EXPECT_EQ(missingPictures(), std::vector<std::string>()) << GetParam();
}

TEST_P(Effects, EveryParticleFileGivesASystemWithItsTexture) {
    struct Particle {
        const char* file;
        int maxParticles;
        // Decides two expectations at once: an endless system has the infinite duration and must
        // not remove itself, while a finite one must do so when it finishes.
        bool endless;
    };
    const Particle particles[] = {
        {"GameLayer/Animations/CollectCardEffect/CollectCardEffect/CollectCardEffect_Lizi1.plist", 24, false},
        {"GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.plist", 60, false},
        {"GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.plist", 120, true},
    };
    for (const Particle& p : particles) {
        engine::ValueMap values = engine::FileUtils::getInstance()->getValueMapFromFile(p.file);
        // Separates a file that can't be read from one whose values don't make a system.
        ASSERT_FALSE(values.empty()) << p.file;
        engine::ParticleSystem* system = engine::ParticleSystem::create(values);
        ASSERT_NE(system, nullptr) << p.file;
        EXPECT_NE(system->getTexture(), nullptr) << p.file;
        EXPECT_EQ(system->getMaxParticles(), p.maxParticles);
        EXPECT_EQ(system->getDuration() == engine::ParticleSystem::DURATION_INFINITY, p.endless) << p.file;
        EXPECT_EQ(system->isAutoRemoveOnFinish(), !p.endless) << p.file;
    }
    EXPECT_EQ(missingPictures(), std::vector<std::string>()) << GetParam();
}

// Runs each of the four tests above once for each definition, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(EachDefinition, Effects, ::testing::Values("480P", "720P", "1080P"));

// For a person to look at: the win skeleton once it has appeared, and the two map armatures
// half way through, on a phone-shaped stage at 1080P.
class EffectsLook : public testsupport::StageTest {
protected:
    EffectsLook() : StageTest(engine::Size(480, 800)) {}
    void SetUp() override {
        StageTest::SetUp();
        assetstest::useResources("1080P");
        // 2.25 pixels to a design unit, so that 1080P pictures come out at their size in the
        // 480-wide layout. The base SetUp runs before this line uses the director.
        director()->setContentScaleFactor(1080.0f / 480.0f);
    }
    // Clears the shared effect data first and leaves the stage's own TearDown for last, the
    // reverse of SetUp.
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        StageTest::TearDown();
    }
};

TEST_F(EffectsLook, WinSkeletonAndMapEffects) {
    engine::Scene* scene = runScene();
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(
        "GameLayer/Animations/WinEffect/WinEffect.json", "GameLayer/Animations/WinEffect/WinEffect.atlas", 480.0f / 1620.0f);
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(engine::Vec2(240, 520));
    skeleton->setAnimation(0, "WinAppearEffect", false);
    scene->addChild(skeleton);
    for (const char* file : {"Animation/MapAwardEffect/MapAwardEffect.ExportJson",
                             "Animation/LevelpointEffect/LevelpointEffect.ExportJson"}) {
        // Both files must be registered before the armatures are created by name below.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    }
    engine::Armature* award = engine::Armature::create("MapAwardEffect");
    engine::Armature* point = engine::Armature::create("LevelpointEffect");
    ASSERT_NE(award, nullptr);
    ASSERT_NE(point, nullptr);
    award->setPosition(engine::Vec2(70, 120));
    point->setPosition(engine::Vec2(300, 120));
    scene->addChild(award);
    scene->addChild(point);
    award->getAnimation()->play("MapAwardEffect");
    point->getAnimation()->play("Unlock");
    // By the test above the win skeleton has appeared after 40 sixtieths of a second, so 45 such
    // frames show it complete. Both armature movements last 1.5 seconds, or 90 of those frames,
    // and are then half way.
    frames(45);
    // Checks only that a screenshot came back with a non-empty result; how it looks is left to the
    // person viewing it.
    EXPECT_NE(screenshot("Assets_WinSkeletonAndMapEffects"), "");
}

} // namespace
