/*
 * Plays armatures, skeleton animations and particle systems in a running scene and checks what
 * they show, which events they send and when they leave. Time passes only through step(), which
 * drives the director's main loop in fixed frames, so each expectation is tied to a number of
 * frames. The fixture sets up the search path, the random seed and the scene before a test and
 * destroys the armature manager and the director after it. End-of-animation checks look a little
 * before and a little after the expected moment, because summed frame times are not exact.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
// kArmatureFile is built from this string during static initialization, which follows the order of
// definition within a file, so this one has to stay first.
const std::string kDataDir = std::string(KLONDIKE_TEST_DATA_DIR) + "/effects/";
const std::string kArmatureFile = kDataDir + "Sparkle.ExportJson";
// Lengths in seconds of Burst, Pulse and Appear. They repeat what the data files say, so a change
// there has to be made here too.
constexpr float kBurstLength = 0.5f;
constexpr float kPulseLength = 0.25f;
constexpr float kAppearLength = 0.4f;

class Effects : public ::testing::Test {
protected:
    // Seeding here gives each test the same random draws whichever tests ran before it. One frame
    // has already run when the test body starts.
    void SetUp() override {
        FileUtils::getInstance()->addSearchPath(kDataDir, true);
        reseedSharedRandomEngine(7);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        step(kFrameDt);
    }

    // The singletons outlive a test unless destroyed, and loaded armature data would then carry
    // over into the next one. The scene pointer must not be used after this.
    void TearDown() override {
        ArmatureDataManager::destroyInstance();
        Director::destroyInstance();
    }

    // Whole frames covering the time.
    static void step(float seconds) {
        // Adding a half rounds to the nearest frame. Without it, 0.5 s could come out as 29.9999
        // frames and be cut to 29 instead of 30.
        const int frames = static_cast<int>(seconds / kFrameDt + 0.5f);
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrameDt);
    }

    // Loads the data, then creates the armature and puts it in the scene, where the main loop
    // reaches it. The expectation inside does not stop the test and the result can be null, so
    // callers assert on it before use.
    Armature* stagedArmature() {
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile));
        Armature* armature = Armature::create("Sparkle");
        if (armature) m_scene->addChild(armature);
        return armature;
    }

    Scene* m_scene = nullptr;
};

// Keeps its own copy of the movement name, because the callback gets only a reference that need
// not outlast the call.
struct MovementEvent {
    MovementEventType type;
    std::string movement;
};

TEST_F(Effects, ArmatureDataFilesThatCannotBeReadGiveNoArmature) {
    testsupport::ScratchFolder scratch("effects");
    const std::string dir = scratch.path();
    FileUtils::getInstance()->writeStringToFile("{ not json", dir + "broken.ExportJson");
    FileUtils::getInstance()->writeStringToFile("{\"armature\": []}", dir + "empty.ExportJson");
    // Each file fails at a later stage than the one before: it does not exist, it does not parse,
    // or it parses but lists nothing. The log line tells which stage refused it.
    struct Case { std::string file; const char* logged; } cases[] = {
        {dir + "missing.ExportJson", "data file not found"},
        {dir + "broken.ExportJson", "not a JSON object"},
        {dir + "empty.ExportJson", "no armatures"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged by an earlier case cannot satisfy
        // this one.
        LogCapture capture;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(c.file)) << c.file;
        EXPECT_TRUE(capture.contains(c.logged)) << c.file;
    }
    LogCapture capture;
    // None of the three failed loads may have left a usable entry under this name.
    EXPECT_EQ(Armature::create("Sparkle"), nullptr);
    EXPECT_TRUE(capture.contains("no armature data named Sparkle"));

    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("sparkle_red.png"), nullptr);
    Armature* kept = Armature::create("Sparkle");
    ASSERT_NE(kept, nullptr);
    // This armature never joins the scene, so the test holds a reference of its own until the
    // release at the end.
    kept->retain();
    // Unloading takes away the armature's name and also the sprite frames that came in with the
    // file, as the two checks below show.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile);
    EXPECT_EQ(Armature::create("Sparkle"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("sparkle_red.png"), nullptr);
    // An armature made before the file went keeps its data and still plays.
    kept->getAnimation()->play("Burst");
    EXPECT_TRUE(kept->getAnimation()->isPlaying());
    kept->release();
}

TEST_F(Effects, ArmatureCompletesOnceAfterItsMovementLength) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    std::vector<MovementEvent> events;
    armature->getAnimation()->setMovementEventCallFunc(
        [&](Armature* a, MovementEventType type, const std::string& id) {
            EXPECT_EQ(a, armature);
            events.push_back({type, id});
        });
    // The last argument is 0 for a single pass; the looping tests pass 1.
    armature->getAnimation()->play("Burst", ArmatureAnimation::kDefaultBlendTime, 0);

    // Burst lasts 30 frames. After 28 only START may have come, and the next 3 lead to frame 31,
    // just past the end, where COMPLETE must have followed.
    step(kBurstLength - 2 * kFrameDt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, START);
    step(3 * kFrameDt);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, COMPLETE);
    // Pins the number behind the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(events[1].type), 1);
    EXPECT_EQ(events[1].movement, "Burst");
    // Another 60 frames on a finished movement must not send COMPLETE again.
    step(1.0f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
}

TEST_F(Effects, LoopingMovementNeverCompletes) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    int completes = 0, rounds = 0;
    armature->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        if (type == COMPLETE) ++completes;
        if (type == LOOP_COMPLETE) ++rounds;
    });
    armature->getAnimation()->play("Pulse", ArmatureAnimation::kDefaultBlendTime, 1);
    const float seconds = 2.0f;
    step(seconds);
    EXPECT_EQ(completes, 0);
    // Two seconds hold 2 / 0.25 = 8 rounds. One more or less is allowed, since the eighth ends
    // right at the last frame and rounding can put it on either side.
    EXPECT_NEAR(rounds, static_cast<int>(seconds / kPulseLength), 1);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

// A host that stalls (or hands over a broken clock) can pass one enormous frame.
TEST_F(Effects, LoopsSurviveAnEnormousFrame) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    SkeletonAnimation* skeleton =
        SkeletonAnimation::createWithJsonFile(kDataDir + "Sparkle.json", kDataDir + "Sparkle.atlas");
    ASSERT_NE(skeleton, nullptr);
    m_scene->addChild(skeleton);
    // Taking off one 0.25 s round at a time would need four billion passes for the first case, and
    // would not even end, since a float of that size does not change when 0.25 is subtracted.
    // Infinity has no remainder at all, so it needs handling of its own.
    struct Case { const char* name; float dt; } cases[] = {
        {"a billion seconds", 1.0e9f},
        {"forever", std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        // Both animations start over in each case, so nothing left from the previous huge frame
        // affects this one.
        armature->getAnimation()->play("Pulse", ArmatureAnimation::kDefaultBlendTime, 1);
        TrackEntry* shine = skeleton->setAnimation(0, "Shine", true);
        ASSERT_NE(shine, nullptr);
        step(kFrameDt);
        Director::getInstance()->mainLoop(c.dt);
        const float round = armature->getAnimation()->getCurrentTime();
        // The comparisons are written so that NaN fails them too, as it compares false with
        // everything.
        EXPECT_TRUE(round >= 0.0f && round < kPulseLength) << c.name << ": " << round;
        EXPECT_TRUE(shine->getTrackTime() >= 0.0f && shine->getTrackTime() < shine->getDuration()) << c.name;
        step(kFrameDt);
        EXPECT_TRUE(armature->getAnimation()->isPlaying()) << c.name;
    }
}

TEST_F(Effects, ArmatureBonesShowTheirKeyframesAsSprites) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("Burst");
    Sprite* star = armature->getBone("star");
    ASSERT_NE(star, nullptr);
    // The texture rectangle identifies the image a sprite shows, so comparing rectangles tells red
    // from green. The first check comes before any step: play() alone already applies the first
    // keyframe.
    const Rect red = SpriteFrameCache::getInstance()->getSpriteFrameByName("sparkle_red.png")->getRect();
    const Rect green = SpriteFrameCache::getInstance()->getSpriteFrameByName("sparkle_green.png")->getRect();
    EXPECT_EQ(star->getTextureRect(), red);

    // 0.1 s of the 0.25 s to the second keyframe: place and scale 40% there, image the first.
    step(6 * kFrameDt);
    EXPECT_NEAR(star->getPositionX(), 16.0f, 0.1f);
    EXPECT_NEAR(star->getScaleX(), 1.4f, 0.01f);
    EXPECT_EQ(star->getTextureRect(), red);
    // In total 16 frames, about 0.267 s, have now passed, which is beyond the keyframe at 0.25 s.
    // Position and scale glide between keyframes, but the image switches only on reaching one.
    step(10 * kFrameDt);
    EXPECT_EQ(star->getTextureRect(), green);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnQuads().size(), 2u);
}

TEST_F(Effects, BlendTimeEasesBonesFromTheirPoseIntoTheNextMovement) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    Sprite* glow = armature->getBone("glow");
    // A blend time of 0 starts Burst at once, so the pose at its end is purely its own. That pose
    // is where the blend below begins.
    armature->getAnimation()->play("Burst", 0.0f, 0);
    step(kBurstLength + kFrameDt);
    ASSERT_EQ(glow->getOpacity(), 0); // Burst ends with the glow faded out

    const float blend = 0.2f;
    armature->getAnimation()->play("Pulse", blend, 1);
    // Starting a blended movement must not make the bone jump: right after play() it still shows
    // the old pose.
    EXPECT_EQ(glow->getOpacity(), 0);
    // Halfway through the blend: halfway from (opacity 0, scale 1) to Pulse at 0.1 s (255, 1.2).
    step(6 * kFrameDt);
    EXPECT_NEAR(glow->getOpacity(), 128, 1);
    EXPECT_NEAR(glow->getScaleX(), 1.1f, 0.01f);
    // These 12 frames bring the total to 0.3 s, past the 0.2 s blend, so the opacity is Pulse's
    // alone.
    step(blend);
    EXPECT_EQ(glow->getOpacity(), 255);
}

TEST_F(Effects, ArmatureRemovingItselfOnCompletionLeavesTheStage) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    // The armature is removed from within its own event, while the frame that sent it is still
    // running, so it has to outlast that call. Afterwards the local pointer may be dangling, and
    // the test looks only at the scene.
    armature->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == COMPLETE) a->removeFromParentAndCleanup(true);
    });
    armature->getAnimation()->play("Burst", ArmatureAnimation::kDefaultBlendTime, 0);
    step(kBurstLength + 2 * kFrameDt);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(Effects, UnknownMovementChangesNothing) {
    Armature* armature = stagedArmature();
    ASSERT_NE(armature, nullptr);
    // With no loop argument the movement's own setting decides. The refused play() below must
    // leave both the current movement and that looping state as they were.
    armature->getAnimation()->play("Pulse");
    LogCapture capture;
    armature->getAnimation()->play("Nope");
    EXPECT_TRUE(capture.contains("has no movement Nope"));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "Pulse");
    EXPECT_TRUE(armature->getAnimation()->isLooping()); // the movement's own default
}

TEST_F(Effects, SkeletonEntryCompletesAndItsListenerCanSetTheNext) {
    LogCapture capture;
    // Either file being absent gives null, and the two log lines tell which one it was.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(kDataDir + "Missing.json", kDataDir + "Sparkle.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(kDataDir + "Sparkle.json", kDataDir + "Missing.atlas"), nullptr);
    EXPECT_TRUE(capture.contains("cannot read skeleton"));
    EXPECT_TRUE(capture.contains("cannot read atlas"));

    const float scale = 2.0f;
    SkeletonAnimation* skeleton =
        SkeletonAnimation::createWithJsonFile(kDataDir + "Sparkle.json", kDataDir + "Sparkle.atlas", scale);
    ASSERT_NE(skeleton, nullptr);
    m_scene->addChild(skeleton);
    EXPECT_EQ(skeleton->setAnimation(0, "Nope", false), nullptr);

    TrackEntry* appear = skeleton->setAnimation(0, "Appear", false);
    ASSERT_NE(appear, nullptr) << ::testing::PrintToString(capture.lines());
    std::vector<TrackEntry*> completed;
    // The listener replaces the very entry whose completion it is handling. After that the test
    // compares only the address of appear and does not look inside it.
    skeleton->setTrackCompleteListener(appear, [&](TrackEntry* entry) {
        completed.push_back(entry);
        skeleton->setAnimation(0, "Shine", true);
    });
    // Appear lasts 24 frames: 22 pass without a completion, and 3 more go just past the end.
    step(kAppearLength - 2 * kFrameDt);
    EXPECT_TRUE(completed.empty());
    step(3 * kFrameDt);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], appear);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "Shine");
    EXPECT_FLOAT_EQ(skeleton->getSlot("star")->getScaleX(), scale); // the last pose of Appear, scaled
    // Shine loops for a further second without adding a completion, because the listener belongs
    // to the Appear entry and not to track 0.
    step(1.0f);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(Effects, ParticleSystemRemovesItselfAfterItsDuration) {
    // An empty dictionary, which is also what a failed read could leave a caller with, makes no
    // system.
    EXPECT_EQ(ParticleSystem::create(ValueMap()), nullptr);

    const ValueMap sparks = FileUtils::getInstance()->getValueMapFromFile(kDataDir + "Sparks.plist");
    ParticleSystem* system = ParticleSystem::create(sparks);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    const float duration = system->getDuration();
    // The system takes itself out of the scene later on, which would drop the scene's reference.
    // This one keeps it alive for the checks after that.
    system->retain();
    m_scene->addChild(system);

    step(duration / 2);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LE(static_cast<int>(system->getParticleCount()), system->getMaxParticles());
    bool drewTexture = false;
    for (const auto& drawn : Director::getInstance()->getRenderer()->getDrawnQuads())
        drewTexture = drewTexture || drawn.quad.texture == system->getTexture();
    EXPECT_TRUE(drewTexture);

    // One frame past the duration emission has ended, but the system stays in the scene until its
    // last particle is gone. The next second must be long enough for that.
    step(duration / 2 + kFrameDt);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), m_scene); // particles still out
    step(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

TEST_F(Effects, ParticleCountFromAFileStaysWithinTheLimit) {
    constexpr int kLimit = 10000;
    // Both huge values lie far outside int, so they have to be limited while still doubles. Above
    // the limit the count becomes 10000 and below zero it becomes 0, and even then create() gives
    // a system.
    struct Case { double asked; int kept; } cases[] = {{20, 20}, {1.0e12, kLimit}, {-1.0e12, 0}};
    for (const auto& c : cases) {
        ValueMap dictionary;
        dictionary["maxParticles"] = Value(c.asked);
        ParticleSystem* system = ParticleSystem::create(dictionary);
        ASSERT_NE(system, nullptr) << c.asked;
        EXPECT_EQ(system->getMaxParticles(), c.kept) << c.asked;
    }
}

TEST_F(Effects, EndlessParticleSystemStaysUntilStopped) {
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(kDataDir + "Sparks.plist");
    ParticleSystem* system = ParticleSystem::create(dictionary);
    ASSERT_NE(system, nullptr);
    // Replaces the duration from the file, so that only stopSystem() can end the emission.
    system->setDuration(ParticleSystem::DURATION_INFINITY);
    m_scene->addChild(system);
    step(3.0f);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), m_scene);
    // Stopping ends the emission only. The particles already out live on, and the system leaves
    // the scene by itself once they are gone, here within a second.
    system->stopSystem();
    step(1.0f);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

} // namespace
