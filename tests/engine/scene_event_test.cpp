/*
 * Feeds touches, key events and application lifecycle calls into the scene engine and checks who
 * hears them and in what order. Touches enter at the view and reach listeners through the
 * director's event dispatcher, while keys are handed to the dispatcher directly. Handlers append
 * to string journals that are compared as whole sequences, so an extra call fails as surely as a
 * lost one.
 */
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "scene_support.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// Registers a one-by-one listener on a node that writes "<name>:<phase>" into a journal.
EventListenerTouchOneByOne* listen(std::vector<std::string>* journal, const std::string& name, bool claims,
                                   bool swallows) {
    // The handlers copy the journal pointer and the name, so the name may be a temporary, but the
    // journal itself must outlive the listener's last call.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    listener->onTouchBegan = [=](Touch*, Event*) {
        journal->push_back(name + ":began");
        // A listener that returns false gets no later call for this touch, so its entries end at
        // began.
        return claims;
    };
    listener->onTouchMoved = [=](Touch*, Event*) { journal->push_back(name + ":moved"); };
    listener->onTouchEnded = [=](Touch*, Event*) { journal->push_back(name + ":ended"); };
    listener->onTouchCancelled = [=](Touch*, Event*) { journal->push_back(name + ":cancelled"); };
    return listener;
}

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        journal.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { journal.push_back("background"); }
    void applicationWillEnterForeground() override { journal.push_back("foreground"); }
    std::vector<std::string> journal;
};

} // namespace

// Negative fixed priorities hear a touch before the scene graph and positive ones after it; within
// the scene the higher z-order comes first. The bottom listener swallows whatever it claims, so
// "late" is reached only when both layers decline.
TEST_F(SceneTest, TouchesGoToTheTopmostLayerFirstAndFixedPrioritiesAroundThem) {
    struct Case {
        const char* name;
        bool bottomClaims, topClaims, topSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"top swallows its claim", true, true, true,
         {"early:began", "top:began", "top:moved", "top:ended"}},
        {"top claims without swallowing", true, true, false,
         {"early:began", "top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"top declines", true, false, true, {"early:began", "top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"nobody claims", false, false, false, {"early:began", "top:began", "bottom:began", "late:began"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> journal;
        Scene* scene = runScene();
        Layer* bottom = Layer::create();
        Layer* top = Layer::create();
        scene->addChild(top, 2); // added first but drawn above
        scene->addChild(bottom, 1);
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(listen(&journal, "bottom", c.bottomClaims, true), bottom);
        dispatcher->addEventListenerWithSceneGraphPriority(listen(&journal, "top", c.topClaims, c.topSwallows), top);
        dispatcher->addEventListenerWithFixedPriority(listen(&journal, "late", false, false), 5);
        dispatcher->addEventListenerWithFixedPriority(listen(&journal, "early", false, false), -5);

        view()->handleTouchBeganAt(1, Vec2(10, 10));
        view()->handleTouchMovedAt(1, Vec2(20, 10));
        view()->handleTouchEndedAt(1, Vec2(20, 10));
        EXPECT_EQ(journal, c.expected) << c.name;
        // The rows share one test, so each must leave nothing behind: destroying the director
        // drops the listeners that point at this row's journal, and SetUp, which the test
        // framework calls just once per test, builds a new director and view.
        Director::destroyInstance();
        SetUp();
    }
}

TEST_F(SceneTest, ListenersActOnlyWhileTheirNodeIsInTheRunningScene) {
    std::vector<std::string> journal;
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listen(&journal, "l", true, true), layer);
    view()->handleTouchBeganAt(1, Vec2(5, 5));
    view()->handleTouchEndedAt(1, Vec2(5, 5));
    EXPECT_TRUE(journal.empty()) << "not in a scene";

    scene->addChild(layer);
    view()->handleTouchBeganAt(2, Vec2(5, 5));
    // The claimer leaves the scene mid-touch: it hears nothing more, and the claim is dropped.
    layer->retain();
    // The retain above keeps the layer alive without a parent; its release waits until the scene
    // holds the layer again.
    layer->removeFromParent();
    view()->handleTouchMovedAt(2, Vec2(6, 5));
    view()->handleTouchEndedAt(2, Vec2(6, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"l:began"}));
    scene->addChild(layer);
    layer->release();
    view()->handleTouchMovedAt(2, Vec2(7, 5)); // the old touch is over
    EXPECT_EQ(journal.size(), 1u);
}

// The view's frame and design sizes are equal, so x passes unchanged and y is only flipped: 800 -
// 700 = 100, 800 - 690 = 110 and 800 - 600 = 200.
TEST_F(SceneTest, TouchesCarryStartPreviousAndCurrentLocationsInDesignUnits) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Each move overwrites the last, so the checks below see the second move: its previous
        // location is where the first one ended, while the start stays at the touch down.
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation()};
        EXPECT_EQ(touch->getID(), 7);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // Frame pixels with the origin at the top left: y = 700 is 100 units above the bottom.
    intptr_t id = 7;
    float x1 = 10, y1 = 700, x2 = 30, y2 = 690, x3 = 40, y3 = 600;
    view()->handleTouchesBegin(1, &id, &x1, &y1);
    view()->handleTouchesMove(1, &id, &x2, &y2);
    view()->handleTouchesMove(1, &id, &x3, &y3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Vec2(10, 100));
    EXPECT_EQ(seen[1], Vec2(30, 110));
    EXPECT_EQ(seen[2], Vec2(40, 200));
}

// The layer's key handlers are heard only between the two setKeyboardEnabled calls: the second
// release is dispatched after the switch-off and must add nothing to keys.
TEST_F(SceneTest, LayersKeyHandlersHearTheBackKey) {
    struct KeyLayer : Layer {
        std::vector<std::string> keys;
        void onKeyPressed(EventKeyboard::KeyCode code, Event*) override {
            keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back down" : "other down");
        }
        void onKeyReleased(EventKeyboard::KeyCode code, Event*) override {
            keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back up" : "other up");
        }
    };
    Scene* scene = runScene();
    auto* layer = createAutoreleased<KeyLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&down);
    director()->getEventDispatcher()->dispatchEvent(&up);
    layer->setKeyboardEnabled(false);
    director()->getEventDispatcher()->dispatchEvent(&up);
    EXPECT_EQ(layer->keys, (std::vector<std::string>{"back down", "back up"}));
}

// Hooks and custom events have to agree: both journals record one trip to the background and back,
// and neither contains the early foreground call.
TEST_F(SceneTest, ApplicationLaunchesOnceAndReportsBackgroundTripsAsHooksAndEvents) {
    TestApp app;
    std::vector<std::string> events;
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->addCustomEventListener(kEventAppEnteredBackground, [&](EventCustom*) { events.push_back("bg"); });
    dispatcher->addCustomEventListener(kEventAppWillEnterForeground, [&](EventCustom*) { events.push_back("fg"); });

    EXPECT_TRUE(app.handleViewCreated());
    app.handleEnterForeground(); // right after the launch: not passed on
    EXPECT_TRUE(app.handleViewCreated()); // a re-created context does not launch again
    app.handleEnterBackground();
    app.handleEnterForeground();
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_EQ(events, (std::vector<std::string>{"bg", "fg"}));
    EXPECT_EQ(Application::getInstance(), &app);
}

// The code is the part of the locale before the first separator, so zh_TW.UTF-8 gives zh. The
// plain C locale counts as English, and an unknown code such as xx is kept as text while its type
// falls back to ENGLISH.
TEST_F(SceneTest, ApplicationAnswersTheDeviceLanguageAndRecordsAddresses) {
    TestApp app;
    struct Case { const char* locale; const char* code; LanguageType type; } cases[] = {
        {"zh_TW.UTF-8", "zh", LanguageType::CHINESE}, {"en-US", "en", LanguageType::ENGLISH},
        {"fr", "fr", LanguageType::FRENCH},           {"C", "en", LanguageType::ENGLISH},
        {"xx_YY", "xx", LanguageType::ENGLISH},
    };
    for (const auto& c : cases) {
        app.setDeviceLanguage(c.locale);
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code) << c.locale;
        EXPECT_EQ(app.getCurrentLanguage(), c.type) << c.locale;
    }
    EXPECT_FALSE(app.openURL(""));
    // Shell syntax in an address stays text: with a launcher it is one argument.
    EXPECT_TRUE(app.openURL("https://example.invalid/?a=1;touch /tmp/x"));
    // The true command ignores its argument and exits with success, so a launcher can be run here
    // without opening anything.
    app.setURLLauncher("true");
    EXPECT_TRUE(app.openURL("https://example.invalid/$(id)"));
    app.setURLLauncher("/nonexistent/launcher");
    EXPECT_FALSE(app.openURL("https://example.invalid/"));
    // The three are the non-empty addresses: the empty one is refused without being recorded, but
    // a failed launch is still recorded.
    EXPECT_EQ(app.getOpenedURLs().size(), 3u);
}
