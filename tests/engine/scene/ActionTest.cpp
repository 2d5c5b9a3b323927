/*
 * Checks actions by running them on nodes for a counted number of frames, 60 to the second, and
 * comparing the node with the value worked out for that frame. The fixture supplies the stage:
 * runScene() gives a running scene and frames() steps it. Besides curves and composites, the tests
 * cover what happens to actions when their node leaves, has not entered yet or is removed from
 * inside a callback.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// At 100 units a second one frame is worth about 1.67 units, so this absorbs rounding over many
// small steps and still catches an action that is one frame early or late.
constexpr float kPositionTolerance = 0.05f;
constexpr float kPi = 3.14159265358979f;

// A subclassed interval action: counts its updates and records the last t.
class ProbeAction : public ActionInterval {
public:
    static ProbeAction* create(float duration) {
        auto* action = createAutoreleased<ProbeAction>();
        action->initWithDuration(duration);
        return action;
    }
    bool init() { return true; }
    // Copies the duration alone; the counters of the copy start from their initial values.
    ProbeAction* clone() const override { return create(m_duration); }
    // The base has to run first to start the action on its target; the probe only adds its count.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override {
        lastT = t;
        ++updates;
    }
    int starts = 0;
    int updates = 0;
    // Lies outside the 0 to 1 range of t, so a probe that was never updated can be told apart.
    float lastT = -1;
};

} // namespace

TEST_F(SceneTest, MovesAndEasingsAreWhereTheCurveSaysAtChosenFrames) {
    // Expected values come from t = frame / 60. Exponential out at frame 6 has t = 0.1 and gives 1
    // - 2^-1 = 0.5, so x is 50. Ease out with rate 2 at frame 15 has t = 0.25, whose square root
    // is 0.5, again 50. The bezier at t = 0.5 gives 3 * 0.125 * 100 from the second control point
    // plus 0.125 * 100 from the end: 37.5 + 12.5 = 50.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frame;
        float expectedX;
    } cases[] = {
        // 60 frames of 1 s from x = 0 to x = 100
        {"linear half", [] { return MoveTo::create(1, Vec2(100, 0)); }, 30, 50},
        {"linear end", [] { return MoveTo::create(1, Vec2(100, 0)); }, 60, 100},
        {"linear past end", [] { return MoveTo::create(1, Vec2(100, 0)); }, 90, 100},
        {"by", [] { return MoveBy::create(1, Vec2(100, 0)); }, 15, 25},
        {"sine in", [] { return EaseSineIn::create(MoveTo::create(1, Vec2(100, 0))); }, 30,
         100 * (1 - std::cos(kPi / 4))},
        {"sine out", [] { return EaseSineOut::create(MoveTo::create(1, Vec2(100, 0))); }, 30,
         100 * std::sin(kPi / 4)},
        {"sine in-out", [] { return EaseSineInOut::create(MoveTo::create(1, Vec2(100, 0))); }, 15,
         100 * 0.5f * (1 - std::cos(kPi / 4))},
        {"exponential out", [] { return EaseExponentialOut::create(MoveTo::create(1, Vec2(100, 0))); }, 6,
         100 * (1 - std::pow(2.0f, -1.0f))},
        {"ease out rate 2", [] { return EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2); }, 15, 50},
        {"bezier end", [] { return BezierTo::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)}); },
         60, 100},
        {"bezier middle", [] { return BezierTo::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)}); },
         30, 50},
        {"sequence second part", [] {
             // The first move ends at frame 30 with x = 100; 15 of the 30 frames of the way back
             // leave 50.
             return Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(0, 0))});
         }, 45, 50},
        {"spawn runs together", [] {
             // The delay stretches the spawn to 2 s, but the move keeps its own length of 1 s:
             // frame 30 shows 50, not 25.
             return Spawn::create({MoveBy::create(1, Vec2(100, 0)), DelayTime::create(2)});
         }, 30, 50},
        {"repeat second round", [] { return Repeat::create(MoveBy::create(0.5f, Vec2(100, 0)), 2); }, 45, 150},
        {"repeat forever keeps its period", [] { return RepeatForever::create(MoveBy::create(0.5f, Vec2(100, 0))); },
         75, 250},
    };
    for (const auto& c : cases) {
        Scene* scene = runScene();
        Node* node = Node::create();
        scene->addChild(node);
        // The action is made only now, on the stage that runs it, which is why the table holds
        // functions and not actions.
        node->runAction(c.make());
        frames(c.frame);
        EXPECT_NEAR(node->getPositionX(), c.expectedX, kPositionTolerance) << c.name;
        // Each case gets a fresh director, so no action or node carries over. Calling SetUp() by
        // hand also leaves a stage for the fixture to tear down after the last case.
        Director::destroyInstance();
        SetUp();
    }
}

// Halfway, opacity 0 to 178 is at 89, the scales 1 to 2 and 1 to 3 are at 1.5 and 2, and only the
// second rotation angle has moved, to 90 of 180.
TEST_F(SceneTest, FadesScalesAndRotationsReachTheirValues) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->setOpacity(0);
    node->runAction(Spawn::create({FadeTo::create(1, 178), ScaleTo::create(1, 2, 3), RotateTo::create(1, 0, 180)}));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 89);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-3f);
    EXPECT_NEAR(node->getRotationSkewY(), 90.0f, 1e-2f);
    EXPECT_NEAR(node->getRotationSkewX(), 0.0f, 1e-2f);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 178);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // One angle turns both parts: the X part goes from 0 to 90 and the Y part from 180 to 270.
    // With the two unequal, getRotation() answers the X part.
    node->runAction(Sequence::create({FadeOut::create(1), RotateBy::create(0.5f, 90)}));
    frames(30);
    EXPECT_NEAR(node->getOpacity(), 89, 1); // 178 halfway to 0, truncated
    // Frame 90 in all, which is exactly the 1 s fade plus the 0.5 s turn.
    frames(60);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-2f);
    EXPECT_NEAR(node->getRotationSkewY(), 270.0f, 1e-2f);
}

TEST_F(SceneTest, ANodeMayRemoveItselfFromItsOwnActionsCallback) {
    // Static because a member of a local struct cannot use the automatic variables of the function
    // around it; reset by hand in case the test is repeated in one process.
    static bool destroyed;
    destroyed = false;
    struct Watched : Node {
        ~Watched() override { destroyed = true; }
    };
    Scene* scene = runScene();
    Node* node = createAutoreleased<Watched>();
    scene->addChild(node);
    bool aliveInside = false;
    bool laterPartRan = false;
    node->runAction(Sequence::create({
        CallFunc::create([&]() {
            // Takes away the parent's reference and clears the node's actions while one of them is
            // still executing. The node has to outlive this callback and be gone by the end of the
            // frame.
            node->removeFromParent();
            aliveInside = !destroyed && node->getParent() == nullptr && node->getNumberOfRunningActions() == 0;
        }),
        CallFunc::create([&]() { laterPartRan = true; }),
    }));
    frames(1);
    EXPECT_TRUE(aliveInside);
    EXPECT_FALSE(laterPartRan) << "clean-up stops the rest of the sequence";
    EXPECT_TRUE(destroyed);
}

TEST_F(SceneTest, ActionsAreFoundAndStoppedByTagAndWaitForTheirNodeToEnter) {
    Scene* scene = runScene();
    Node* node = Node::create();
    Action* move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(5);
    node->runAction(move);
    node->runAction(DelayTime::create(1));
    // The actions are registered, and can be found by tag, but their time stands still while the
    // node is outside a running scene.
    frames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f) << "not running yet";
    EXPECT_EQ(node->getActionByTag(5), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    scene->addChild(node);
    frames(30);
    // 60 units a second for 30 frames. The 10 frames spent waiting add nothing, or x would be 40.
    EXPECT_NEAR(node->getPositionX(), 30.0f, kPositionTolerance);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    // The untagged delay remains, having used 30 of its 60 frames.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 30.0f, kPositionTolerance);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, SubclassedActionsGetStartUpdateAndDone) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ProbeAction* probe = ProbeAction::create(0.1f);
    // The manager lets go of a finished action, so the test needs its own reference to look at the
    // probe afterwards.
    probe->retain();
    node->runAction(probe);
    // 0.1 s is 6 frames: three updates leave it half done, and the sixth brings t to 1.
    frames(3);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->updates, 3);
    EXPECT_FALSE(probe->isDone());
    frames(3);
    EXPECT_EQ(probe->updates, 6);
    EXPECT_FLOAT_EQ(probe->lastT, 1.0f);
    EXPECT_TRUE(probe->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A finished action forgets its target and so holds no pointer to a node that may go away.
    EXPECT_EQ(probe->getTarget(), nullptr);
    probe->release();

    // A call subclass overrides execute and clone.
    struct Count : CallFunc {
        // Points at a counter outside the action, so that clones add to the same total.
        int* runs = nullptr;
        void execute() override { ++*runs; }
        Count* clone() const override {
            // The function is empty because the overridden execute() does the work and does not
            // call it.
            auto* copy = createAutoreleased<Count>(std::function<void()>());
            copy->runs = runs;
            return copy;
        }
    };
    int runs = 0;
    auto* count = createAutoreleased<Count>(std::function<void()>());
    count->runs = &runs;
    node->runAction(Repeat::create(count->clone(), 3));
    // An instant action takes no time, so all three rounds fit into a single frame.
    frames(1);
    EXPECT_EQ(runs, 3);
}

TEST_F(SceneTest, CompositeLengthsAndInstantParts) {
    // A sequence adds its parts, 0.25 + 0 + 0.5, while a spawn is as long as its longest part;
    // both come to 0.75.
    Sequence* sequence = Sequence::create({DelayTime::create(0.25f), Hide::create(), DelayTime::create(0.5f)});
    Spawn* spawn = Spawn::create({DelayTime::create(0.25f), DelayTime::create(0.75f)});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.75f);
    // One null part makes the whole sequence null instead of being skipped.
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);

    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // Each quarter second is 15 frames: the hide is due on frame 15, the show on 30 and the
    // removal on 45.
    node->runAction(Sequence::create({DelayTime::create(0.25f), Hide::create(), DelayTime::create(0.25f),
                                      Show::create(), DelayTime::create(0.25f), RemoveSelf::create()}));
    frames(14);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_FALSE(node->isVisible()) << "the hide fires on the frame that reaches it";
    frames(15);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(15);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
