// The pause dialog: its buttons report and leave it open, every close path reports once and
// dismisses, and only the dim closes it on a touch.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/screen/dialogs/PauseLayer.h"
#include "ScreenFixture.h"

using screentest::ScreenTest;

namespace {

// One tally per callback. Tests compare the sum of all four as well as the expected one, so a
// button that also triggers another callback is caught.
struct Counts {
    int close = 0, newGame = 0, replay = 0, home = 0;
};

// Opens the dialog on a running scene and translates its nodes into screen points, so that the
// tests press real places and go through the same touch handling as a player.
class PauseLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_scene = runScene();
    }
    // The lambdas keep the bare counts pointer, so the Counts must outlive every call the dialog
    // can still make. Passing bind as false leaves all four callbacks empty.
    PauseLayer* open(Counts* counts, bool bind = true) {
        engine::Scene* scene = m_scene;
        PauseLayer* pause = PauseLayer::create();
        EXPECT_NE(pause, nullptr);
        if (bind) {
            pause->closeCallback = [counts]() { ++counts->close; };
            pause->newGameCallback = [counts]() { ++counts->newGame; };
            pause->replayCallback = [counts]() { ++counts->replay; };
            pause->homePageCallback = [counts]() { ++counts->home; };
        }
        pause->setAnimation(quillo2d::QLAlertBase::Pop);
        pause->showInNode(scene);
        // Lets the Pop animation finish. Input during the animation is ignored, as the last phone
        // test shows for the key, so a tap made earlier would prove nothing.
        seconds(0.6f);
        return pause;
    }
    // The world point of a node's centre.
    static engine::Vec2 centreOf(engine::Node* node) {
        // The centre is taken in the node's own space and then converted, so it holds whatever the
        // anchor, scale or parents of the node are.
        engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    static void tapAt(const engine::Vec2& point) { tap(point.x, point.y); }
    // The dialog menu's items in the order they were added: close, new deal, replay, home.
    static engine::Node* item(PauseLayer* pause, int index) {
        return pause->getMenu()->getChildren().at(index);
    }
    engine::Scene* m_scene = nullptr;
};

// Expected positions are design units on a 1620-wide layout scaled to the 480-wide screen. The
// background, for example, is 1364 x 480 / 1620 = 404.15 wide and 372.15 high.
TEST_F(PauseLayerTest, LaysOutTitleCloseAndThreeButtonsOnTheBackground) {
    Counts counts;
    PauseLayer* pause = open(&counts);
    engine::Node* bg = pause->getContainer()->getChildren().at(0);
    engine::Size size = bg->getContentSize();
    EXPECT_NEAR(size.width, 1364 * 480 / 1620.0f, 0.01f);
    EXPECT_NEAR(size.height, 1256 * 480 / 1620.0f, 0.01f);
    ASSERT_EQ(pause->getMenu()->getChildrenCount(), 4u);
    const float r = 480 / 1620.0f;
    // The three buttons are centred and 320 units apart, from top to bottom at about 266.67,
    // 171.85 and 77.04. The close button sits just inside the top right corner, at about (389.33,
    // 360.30).
    struct Case { int index; float x, y; } cases[] = {
        {0, size.width - 50 * r, size.height - 40 * r},
        {1, size.width / 2, 900 * r}, {2, size.width / 2, 580 * r}, {3, size.width / 2, 260 * r},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(item(pause, c.index)->getPositionX(), c.x, 0.01f) << c.index;
        EXPECT_NEAR(item(pause, c.index)->getPositionY(), c.y, 0.01f) << c.index;
    }
    EXPECT_NEAR(pause->getTitleBG()->getPositionY(), size.height - 20 * r, 0.01f);
    EXPECT_FLOAT_EQ(pause->alertShadowOpacity(), 0.8f);
    EXPECT_NE(shot("PauseLayer_en_phone"), "");
    // The language has to change before the second dialog is created, so that the new dialog
    // builds its texts and pictures in Chinese.
    setLanguage(quillo2d::kQLLanguageSimpleChinese);
    PauseLayer* chinese = PauseLayer::create();
    // The parent is read from the first dialog, so this must come before that dialog is removed.
    chinese->showInNode(pause->getParent());
    pause->removeFromParent();
    frames(1);
    EXPECT_NE(shot("PauseLayer_zh_phone"), "");
}

TEST_F(PauseLayerTest, EachActionButtonReportsOnlyItsChoiceWithTheSoundAndStaysOpen) {
    // A pointer to member names the counter each button must raise, so one loop body serves all
    // three.
    struct Case { int index; int Counts::*hit; } cases[] = {
        {1, &Counts::newGame}, {2, &Counts::replay}, {3, &Counts::home},
    };
    for (const auto& c : cases) {
        Counts counts;
        PauseLayer* pause = open(&counts);
        // Capturing begins after the dialog is open, so the log holds only what the tap causes.
        engine::LogCapture sounds;
        tapAt(centreOf(item(pause, c.index)));
        seconds(0.5f);
        EXPECT_EQ(counts.*(c.hit), 1) << c.index;
        EXPECT_EQ(counts.close + counts.newGame + counts.replay + counts.home, 1) << c.index;
        // The button sound cannot be played in the tests, and the message the engine logs for that
        // stands as proof that it was asked for, exactly once.
        EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 1u) << c.index;
        EXPECT_NE(pause->getParent(), nullptr) << c.index;
        // An action button leaves the dialog open, so it is taken away here, before counts goes
        // out of scope and the next dialog is shown.
        pause->removeFromParent();
    }
}

// Six ways to close, each followed by an extra key press. The dim is touched 5 points from each of
// the four edges, which is outside the dialog on every side, and only the close button makes a
// sound.
TEST_F(PauseLayerTest, CloseButtonDimAndKeyEachReportOnceAndDismiss) {
    engine::Size win = winSize();
    struct Case { const char* name; int sounds; } cases[] = {
        {"close button", 1}, {"dim left", 0}, {"dim right", 0}, {"dim below", 0}, {"dim above", 0}, {"key", 0},
    };
    for (const auto& c : cases) {
        Counts counts;
        PauseLayer* pause = open(&counts);
        // Closing removes the dialog from the scene, and getParent() is read after that, so the
        // test holds its own reference until the end of the pass.
        pause->retain();
        engine::LogCapture sounds;
        std::string name = c.name;
        if (name == "close button") tapAt(centreOf(item(pause, 0)));
        if (name == "dim left") tap(5, win.height / 2);
        if (name == "dim right") tap(win.width - 5, win.height / 2);
        if (name == "dim below") tap(win.width / 2, 5);
        if (name == "dim above") tap(win.width / 2, win.height - 5);
        if (name == "key") pause->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
        // A second press while the dialog closes reports nothing more.
        pause->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
        seconds(0.5f);
        // Still one after the extra key press, and in the key case after two identical presses in
        // a row.
        EXPECT_EQ(counts.close, 1) << c.name;
        EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), static_cast<size_t>(c.sounds)) << c.name;
        EXPECT_EQ(pause->getParent(), nullptr) << c.name;
        pause->release();
    }
}

TEST_F(PauseLayerTest, TouchesOnTheDialogOrItsTitlePlateKeepItOpen) {
    Counts counts;
    PauseLayer* pause = open(&counts);
    engine::Node* bg = pause->getContainer()->getChildren().at(0);
    engine::Size size = bg->getContentSize();
    // Inside the background, and on the plate where it reaches above the background.
    tapAt(bg->convertToWorldSpace(engine::Vec2(20, 20)));
    engine::Sprite* plate = pause->getTitleBG();
    // A point 2 points below the upper edge of the plate, worked out in the background's space
    // because the plate's position is given there.
    engine::Vec2 plateTop = bg->convertToWorldSpace(
        engine::Vec2(size.width / 2, plate->getPositionY() + plate->getContentSize().height / 2 - 2));
    // Guards the test itself: if the plate did not reach above the background, the tap would only
    // hit the background again and say nothing about the plate.
    ASSERT_GT(plateTop.y, bg->convertToWorldSpace(engine::Vec2(0, size.height)).y);
    tapAt(plateTop);
    // As long as the other tests wait for a closing dialog to leave the scene, so a wrong close
    // would show by now.
    seconds(0.5f);
    EXPECT_EQ(counts.close, 0);
    EXPECT_NE(pause->getParent(), nullptr);
}

// Two edge cases: a key that arrives before the show animation has run, and a dialog whose owner
// has set no callbacks.
TEST_F(PauseLayerTest, AKeyWhileShowingDoesNothingAndUnboundCallbacksStillClose) {
    Counts counts;
    engine::Scene* scene = m_scene;
    PauseLayer* pause = PauseLayer::create();
    pause->closeCallback = [&counts]() { ++counts.close; };
    pause->setAnimation(quillo2d::QLAlertBase::Pop);
    pause->showInNode(scene);
    // No time has passed since showInNode, so the dialog is still appearing and must drop the key
    // instead of closing half shown.
    pause->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    seconds(0.6f);
    EXPECT_EQ(counts.close, 0);
    EXPECT_NE(pause->getParent(), nullptr);

    Counts none;
    PauseLayer* unbound = open(&none, false);
    unbound->retain();
    // Calling an empty std::function throws std::bad_function_call, so getting past this tap shows
    // that the dialog checks before it calls.
    tapAt(centreOf(item(unbound, 2)));
    tap(5, 5);
    seconds(0.5f);
    EXPECT_EQ(unbound->getParent(), nullptr);
    unbound->release();
}

// Runs the dialog on the tablet device of the fixture; the device is chosen in the constructor
// because the base class needs it before SetUp.
class PauseLayerTabletTest : public ScreenTest {
protected:
    PauseLayerTabletTest() : ScreenTest(screentest::Device::Tablet) {}
};

TEST_F(PauseLayerTabletTest, ShowsOnATablet) {
    engine::Scene* scene = runScene();
    PauseLayer* pause = PauseLayer::create();
    pause->showInNode(scene);
    frames(1);
    // Confirms that the tablet screen really is the short one, so the picture shows the dialog
    // with little height to spare.
    EXPECT_LT(winSize().height, 670.0f);
    EXPECT_NE(shot("PauseLayer_en_tablet"), "");
}

} // namespace
