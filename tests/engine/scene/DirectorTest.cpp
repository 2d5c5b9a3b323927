/*
 * Checks the director's frame loop and its scene changes: which hooks run in which order, when a
 * replaced scene is destroyed and what one frame does. Scenes from journalScene() write their
 * hooks into a shared journal and are counted while they live, so the order and the lifetime can
 * both be read after a given number of frames. A requested replacement shows its effect once a
 * frame has run, so each check comes after frames().
 */
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RenderThread.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// Counts CountedScene objects alone; a transition, though also a scene, does not show up here.
int s_livingScenes = 0;

// A scene with one child layer, both writing their hooks into a journal.
class JournalLayer : public Layer {
public:
    // Has to be set before the layer enters, since the hooks write through it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void onEnter() override {
        Layer::onEnter();
        journal->push_back(tag + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        journal->push_back(tag + ":finish");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        journal->push_back(tag + ":exitStart");
    }
    void onExit() override {
        // Written before the base call, unlike in the other three hooks, so the entry comes ahead
        // of whatever leaving the stage does.
        journal->push_back(tag + ":exit");
        Layer::onExit();
    }
};

class CountedScene : public Scene {
public:
    CountedScene() { ++s_livingScenes; }
    ~CountedScene() override { --s_livingScenes; }
};

// The scene is autoreleased: hand it to the director or a transition before a frame drains the
// pool.
Scene* journalScene(std::vector<std::string>* journal, const std::string& tag) {
    Scene* scene = createAutoreleased<CountedScene>();
    auto* layer = createAutoreleased<JournalLayer>();
    layer->journal = journal;
    layer->tag = tag;
    scene->addChild(layer);
    return scene;
}

// The journal outlives the stage: the scenes still write into it when the fixture tears down.
class DirectorTest : public SceneTest {
protected:
    std::vector<std::string> journal;
};

} // namespace

TEST_F(DirectorTest, FadeEntersTheIncomingSceneAtOnceAndFinishesItWhenTheFadeEnds) {
    director()->runWithScene(journalScene(&journal, "a"));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:finish"}));
    journal.clear();

    Scene* b = journalScene(&journal, "b");
    director()->replaceScene(TransitionFade::create(0.5f, b));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exitStart", "b:enter"}));
    // While the fade lasts, the transition itself is the running scene and b is shown inside it.
    EXPECT_NE(director()->getRunningScene(), b);

    // 0.5 s is 30 frames. One frame attached the fade and 29 follow, so it has stepped 29 times
    // here; the next frame is its thirtieth step and hands over to b.
    frames(29); // the fade steps from the frame after the one that attached it
    EXPECT_NE(director()->getRunningScene(), b);
    EXPECT_EQ(journal.size(), 2u);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exitStart", "b:enter", "a:exit", "b:finish"}));
}

TEST_F(DirectorTest, FadeShowsTheOutgoingSceneThenTheIncomingOneUnderTheColour) {
    Scene* a = Scene::create();
    a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    director()->runWithScene(a);
    frames(1);
    Scene* b = Scene::create();
    b->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director()->replaceScene(TransitionFade::create(1.0f, b));

    // The fade takes 1 s and changes scenes in the middle: frame 10 still draws the red layer,
    // frame 40 the blue one, whose red is 0.
    struct Sample { int frame; uint8_t shownRed; } samples[] = {{10, 255}, {40, 0}};
    int done = 0;
    for (const auto& s : samples) {
        // Frames add up over the samples, so only the difference is stepped: 10, then 30.
        frames(s.frame - done);
        done = s.frame;
        const auto& drawn = director()->getRenderer()->getDrawnQuads();
        // One quad for the layer of the scene shown and one for the fade colour; the scene that is
        // not shown draws nothing.
        ASSERT_EQ(drawn.size(), 2u) << s.frame;
        EXPECT_EQ(drawn[0].quad.color.r, s.shownRed) << s.frame;
        EXPECT_EQ(drawn[1].quad.color.a > 0, true) << "the fade colour lies on top, frame " << s.frame;
    }
}

// Without a fade the two scenes do not overlap: a has left completely before b enters, whereas a
// fade enters b while a is still on stage.
TEST_F(DirectorTest, ReplacingWithoutTransitionExitsTheOldSceneBeforeTheNewOneEnters) {
    director()->runWithScene(journalScene(&journal, "a"));
    frames(1);
    director()->replaceScene(journalScene(&journal, "b"));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:finish", "a:exitStart", "a:exit", "b:enter",
                                                 "b:finish"}));
}

TEST_F(DirectorTest, NothingOfAReplacedSceneSurvivesTheFrameAfterTheReplacement) {
    director()->runWithScene(journalScene(&journal, "a"));
    frames(1);
    // A forever-running action and a timer on the outgoing scene must not keep it alive.
    Scene* first = director()->getRunningScene();
    first->schedule([](float) {}, 1.0f, "timer");
    first->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    director()->replaceScene(TransitionFade::create(0.5f, journalScene(&journal, "b")));
    // More than the 31 frames the fade needs, so only b should be left alive.
    frames(40);
    EXPECT_EQ(s_livingScenes, 1);
    director()->replaceScene(journalScene(&journal, "c"));
    frames(1);
    EXPECT_EQ(s_livingScenes, 1);
}

TEST_F(DirectorTest, EachFrameRunsPostedWorkTimersActionsDrawingThenDrainsThePool) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    // Drawing leaves no trace in the node tree, so the probe notes the call itself.
    struct Probe : Layer {
        std::vector<std::string>* order = nullptr;
        void draw(Renderer*, const AffineTransform&, uint32_t) override { order->push_back("draw"); }
    };
    auto* probe = createAutoreleased<Probe>();
    probe->order = &order;
    scene->addChild(probe);
    // Timer, action and posted work are set up in another order than they run in, so the expected
    // list shows the order of the frame and not that of registration.
    probe->schedule([&](float) { order.push_back("timer"); }, "t");
    probe->runAction(CallFunc::create([&]() { order.push_back("action"); }));
    runOnRenderThread([&]() { order.push_back("posted"); });
    Node* loose = Node::create();
    // With this reference the node outlives the drain. It has two now, its own and the pool's, and
    // the frame must take exactly one.
    loose->retain();
    unsigned int before = loose->getReferenceCount();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer", "action", "draw"}));
    EXPECT_EQ(loose->getReferenceCount(), before - 1); // the frame drained the pool
    loose->release();
}

TEST_F(DirectorTest, StoppedLoopRunsNothingUntilRestartedAndEndTearsTheStageDown) {
    director()->runWithScene(journalScene(&journal, "a"));
    frames(1);
    int ticks = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "t");
    director()->stopAnimation();
    frames(3);
    EXPECT_EQ(ticks, 0);
    director()->startAnimation();
    frames(3);
    // Three, not six: the frames that passed while the loop was stopped are not made up for.
    EXPECT_EQ(ticks, 3);

    director()->end();
    // The stage is looked at after one more frame, which carries out the requested end.
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "a:exit");
    EXPECT_EQ(s_livingScenes, 0);
}

TEST_F(DirectorTest, WindowSizeAndScaleComeFromTheView) {
    EXPECT_EQ(director()->getWinSize(), Size(scenetest::kDesignWidth, scenetest::kDesignHeight));
    director()->setContentScaleFactor(2.0f);
    // Pixels are points times the scale: 480 x 800 at 2 gives 960 x 1600.
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(960, 1600));
    director()->setContentScaleFactor(0.0f); // refused: 1
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    director()->setAnimationInterval(1.0 / 60);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, AReplacementDuringAFadeLeavesNeitherFadingSceneEntered) {
    director()->runWithScene(journalScene(&journal, "a"));
    frames(1);
    director()->replaceScene(TransitionFade::create(0.5f, journalScene(&journal, "b")));
    // Well inside the 30 frames of the fade, so both a and b are on stage when c is requested.
    frames(10);
    director()->replaceScene(journalScene(&journal, "c"));
    frames(1);
    // Both fading scenes leave before c enters. b entered but never finished entering, and it
    // still gets its exitStart before its exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:finish", "a:exitStart", "b:enter", "a:exit",
                                                 "b:exitStart", "b:exit", "c:enter", "c:finish"}));
    frames(40); // the abandoned fade never finishes b
    EXPECT_EQ(journal.back(), "c:finish");
    EXPECT_EQ(s_livingScenes, 1);
}
