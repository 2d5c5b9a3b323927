/*
 * Drives timers and per-frame updates by running frames and counting the calls. Some tests
 * register with the scheduler directly, others go through a node, whose timers also depend on it
 * being in the running scene. Scheduled targets are not kept alive by their timers, so each test
 * either holds a reference, leaves that to the scene, or unschedules before the target goes.
 */
#include <vector>

#include "engine/scene/SceneFixture.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// A reference-counted target that is not a node.
class Counter : public Ref {
public:
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
        // With stopAfter at 0 the counter runs on. Otherwise it removes its own timer while that
        // timer is being called, which the scheduler has to withstand.
        if (stopAfter && ticks == stopAfter)
            Director::getInstance()->getScheduler()->unschedule(scheduleSelector(&Counter::tick), this);
    }
    int ticks = 0;
    float lastDt = 0;
    int stopAfter = 0;
};

} // namespace

// Sixty frames make one second. A repeat count comes on top of the first run, so repeat 2 gives 3
// ticks and then stops, although 120 frames hold many more intervals of 0.1 s. The delay takes the
// place of the first interval: with delay 0.25 and interval 0.5, the 45 frames (0.75 s) hold ticks
// at 0.25 and 0.75. A delay of 0.5 is not reached after 29 frames, about 0.483 s.
TEST_F(SceneTest, IntervalTimersHonourDelayRepeatAndIntervalOnANonNodeTarget) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        int expectedTicks;
    } cases[] = {
        {"every frame", 0, kRepeatForever, 0, 10, 10},
        {"every second, at the 60th frame", 1, kRepeatForever, 0, 60, 1},
        {"every second, 59 frames short", 1, kRepeatForever, 0, 59, 0},
        {"every second for 3 s", 1, kRepeatForever, 0, 180, 3},
        {"repeat 2 runs three times", 0.1f, 2, 0, 120, 3},
        {"once after a delay", 0, 0, 0.5f, 29, 0},
        {"once after a delay, reached", 0, 0, 0.5f, 120, 1},
        {"delay then interval", 0.5f, kRepeatForever, 0.25f, 45, 2},
    };
    for (const auto& c : cases) {
        Counter counter;
        Scheduler* scheduler = director()->getScheduler();
        scheduler->schedule(scheduleSelector(&Counter::tick), &counter, c.interval, c.repeat, c.delay, false);
        frames(c.frames);
        EXPECT_EQ(counter.ticks, c.expectedTicks) << c.name;
        // The counter lives on the stack and ends with this round, so no timer may still point to
        // it.
        scheduler->unscheduleAllForTarget(&counter);
    }
}

TEST_F(SceneTest, ATimerMayUnscheduleItselfAndPausedTargetsWait) {
    Scheduler* scheduler = director()->getScheduler();
    Counter counter;
    counter.stopAfter = 2;
    scheduler->schedule(scheduleSelector(&Counter::tick), &counter, 0, false);
    frames(5);
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_FALSE(scheduler->isScheduled(scheduleSelector(&Counter::tick), &counter));

    int keyed = 0;
    scheduler->schedule([&](float) { ++keyed; }, &counter, 0, false, "keyed");
    scheduler->pauseTarget(&counter);
    frames(3);
    EXPECT_EQ(keyed, 0);
    scheduler->resumeTarget(&counter);
    // Three frames give three calls: those missed during the pause are not made up.
    frames(3);
    EXPECT_EQ(keyed, 3);
    EXPECT_TRUE(scheduler->isScheduled("keyed", &counter));
    scheduler->unschedule("keyed", &counter);
    EXPECT_FALSE(scheduler->isScheduled("keyed", &counter));
}

// The first ten frames last longer than the 0.1 s delay, so zero calls prove that the timers wait
// and are not merely late. Once the node has entered, the one-shot timer fires and unschedules
// itself, while the update runs in each of the ten frames.
TEST_F(SceneTest, NodeTimersWaitUntilTheNodeEntersAndStopWithCleanup) {
    struct Ticking : Node {
        int updates = 0;
        int onces = 0;
        void update(float) override { ++updates; }
        void once(float) { ++onces; }
    };
    Scene* scene = runScene();
    auto* node = createAutoreleased<Ticking>();
    node->retain(); // timers do not keep their target alive
    node->scheduleUpdate();
    node->scheduleOnce(scheduleSelector(&Ticking::once), 0.1f);
    frames(10);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->onces, 0);
    EXPECT_TRUE(node->isScheduled(scheduleSelector(&Ticking::once)));

    scene->addChild(node);
    frames(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(node->onces, 1);
    EXPECT_FALSE(node->isScheduled(scheduleSelector(&Ticking::once)));

    node->removeFromParent();
    frames(3);
    EXPECT_EQ(node->updates, 10);
    node->release();
}

// Priorities, lowest first, decide the order and not the order of adding: early (-1), late (5),
// killed (10). early unschedules killed before its turn in the very first frame, so 3 never
// appears in the list.
TEST_F(SceneTest, UpdatesRunInPriorityOrderAndRemovedTimersNeverRunAgain) {
    std::vector<int> order;
    struct Updating : Node {
        std::vector<int>* order = nullptr;
        int id = 0;
        Node* victim = nullptr;
        void update(float) override {
            order->push_back(id);
            if (victim) victim->unscheduleUpdate();
        }
    };
    Scene* scene = runScene();
    auto* late = createAutoreleased<Updating>();
    auto* early = createAutoreleased<Updating>();
    auto* killed = createAutoreleased<Updating>();
    late->order = early->order = killed->order = &order;
    late->id = 2;
    early->id = 1;
    killed->id = 3;
    early->victim = killed;
    for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(killed)})
        scene->addChild(n);
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleUpdate(late, 5, false);
    scheduler->scheduleUpdate(killed, 10, false);
    scheduler->scheduleUpdate(early, -1, false);
    frames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

namespace {

// Counts its destruction, so a test can tell when the last reference went.
class CountedNode : public Node {
public:
    // The counter is borrowed and written from the destructor, so it must outlive the node.
    static CountedNode* create(int* destroyed) {
        auto* node = createAutoreleased<CountedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~CountedNode() override {
        if (m_destroyed) ++*m_destroyed;
    }
    int* m_destroyed = nullptr;
};

} // namespace

TEST_F(SceneTest, ANodeMayRemoveItselfFromItsOwnTimer) {
    Scene* scene = runScene();
    int destroyed = 0;
    CountedNode* node = CountedNode::create(&destroyed);
    scene->addChild(node);
    frames(1); // the scene holds the only reference now
    bool stillThere = false;
    node->scheduleOnce(
        [node, &stillThere, &destroyed](float) {
            node->removeFromParent();
            // The count is tested first, so the node is asked for its parent only if it still
            // exists. The scene's reference is already gone here, so the node lasts only if
            // something else holds it until the callback returns.
            stillThere = destroyed == 0 && node->getParent() == nullptr;
        },
        0.0f, "leave");
    frames(2);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(destroyed, 1);
}

// At 30 ms a tick needs 34 frames, or 1.02 s. If the extra 0.02 s were dropped each time, 334
// frames would give 9 ticks instead of 10. A long frame does not catch up: 2.5 s gives one tick,
// and what is left over lets the next 0.5 s complete the second.
TEST_F(SceneTest, AnIntervalTimerKeepsItsPeriodWhenFramesDoNotDivideIt) {
    // The game clock ticks every second; the part of a frame past each tick counts toward the
    // next one.
    Scene* scene = runScene();
    Node* clock = Node::create();
    scene->addChild(clock);
    struct Case {
        const char* name;
        std::vector<float> frames;
        int ticks;
    } cases[] = {
        {"30 ms frames for 10.02 s", std::vector<float>(334, 0.03f), 10},
        {"30 ms frames for 9.99 s", std::vector<float>(333, 0.03f), 9},
        {"a 2.5 s frame runs it once, 0.5 s more once again", {2.5f, 0.5f}, 2},
    };
    for (const auto& c : cases) {
        int ticks = 0;
        clock->schedule([&ticks](float) { ++ticks; }, 1.0f, "clock");
        for (float frame : c.frames) director()->mainLoop(frame);
        EXPECT_EQ(ticks, c.ticks) << c.name;
        // The next case uses the same key and has to start without time carried over from this
        // one.
        clock->unschedule("clock");
    }
}
