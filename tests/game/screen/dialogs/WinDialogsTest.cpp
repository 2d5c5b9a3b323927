// The auto-complete offer and the level-won dialog: titles by language, buttons, the effects'
// timers, the new-record mark, the bonus row, the tablet scale and the back key.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/media/Label.h"
#include "engine/scene/Scene.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/screen/dialogs/WinLayer.h"
#include "ScreenFixture.h"

using screentest::ScreenTest;

namespace {

// Layout numbers below are in a 1620-unit width that maps onto 480 points, so 200 units become 200
// * 480 / 1620 = 59.26. The .0f matters: integer division would make the ratio 0.
const float kR = 480 / 1620.0f;

// Every label under the node, depth first.
void collectLabels(engine::Node* node, std::vector<engine::Label*>& out) {
    // The node passed in is not collected itself, only what hangs below it. A label is pushed
    // before its own children are visited, so a parent precedes its descendants in the list.
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
        collectLabels(child, out);
    }
}

// The match is on the whole string, so looking for "30" does not hit "01:30". With duplicates the
// first in collectLabels order wins, and null means no such label exists, which some tests use to
// prove that a text has not appeared yet.
engine::Label* findLabel(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> labels;
    collectLabels(node, labels);
    for (engine::Label* label : labels)
        if (label->getString() == text) return label;
    return nullptr;
}

// Counts descendants through dynamic_cast, so subclasses of T count too, while the starting node
// does not.
template <typename T>
int countOf(engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<T*>(child)) ++count;
        count += countOf<T>(child);
    }
    return count;
}

class WinDialogsTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to run before runScene, and showWin relies on the scene stored here
        // as the parent of the dialog.
        ScreenTest::SetUp();
        m_scene = runScene();
    }
    WinLayer* showWin(bool isNewRecord = true, int coins = 16) {
        // After the level number come pairs of result and best: score 1152 and 2669, time 75 and
        // 60 seconds, moves 34 and 30. The two values of each pair differ, so a swapped or dropped
        // one shows up as a missing label.
        WinLayer* win = WinLayer::create(20, 1152, 2669, 75, 60, 34, 30, isNewRecord, coins);
        EXPECT_NE(win, nullptr);
        win->setAnimation(quillo2d::QLAlertBase::Pop);
        win->showInNode(m_scene);
        return win;
    }
    engine::Scene* m_scene = nullptr;
};

TEST_F(WinDialogsTest, TheOfferHasTwoTitleLinesInEnglishAndOneJoinedTitleOtherwise) {
    struct Case { quillo2d::QLLanguageType language; std::vector<std::string> titles; const char* shotName; } cases[] = {
        {quillo2d::kQLLanguageEnglish, {"Auto", "Complete"}, "WinAutoLayer_en_phone"},
        {quillo2d::kQLLanguageSimpleChinese, {"自动完成"}, "WinAutoLayer_zh_phone"},
    };
    for (const auto& c : cases) {
        // The language is set before the offer is created, so the titles are built in the language
        // under test.
        setLanguage(c.language);
        WinAutoLayer* offer = WinAutoLayer::create();
        ASSERT_NE(offer, nullptr);
        offer->showInNode(m_scene);
        frames(1);
        engine::Node* container = offer->getContainer();
        engine::Size size = container->getContentSize();
        for (size_t i = 0; i < c.titles.size(); ++i) {
            engine::Label* title = findLabel(container, c.titles[i]);
            ASSERT_NE(title, nullptr) << c.titles[i];
            EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
            if (c.titles.size() == 1) {
                EXPECT_NEAR(title->getPositionY(), size.height - 200 * kR, 0.01f);
            }
            // The first English line hangs 140 units (41.48 points) below the container's top,
            // against 200 units for a single joined title.
            if (i == 0 && c.titles.size() == 2) {
                EXPECT_NEAR(title->getPositionY(), size.height - 140 * kR, 0.01f);
            }
            // The second line starts where the first one ends, raised by 20 units (5.93 points) so
            // the two lines sit closer. Its expected place comes from the measured height of the
            // first label and therefore follows the font instead of a fixed number.
            if (i == 1) {
                engine::Label* first = findLabel(container, c.titles[0]);
                EXPECT_NEAR(title->getPositionY(),
                            size.height - 140 * kR - first->getContentSize().height + 20 * kR, 0.01f);
            }
        }
        EXPECT_NEAR(container->getPositionY(), winSize().height / 2 - 94 * kR, 0.01f);
        EXPECT_NE(shot(c.shotName), "");
        // Each case takes its offer down again so that the next language is not shown on top of
        // it.
        offer->removeFromParent();
    }
}

TEST_F(WinDialogsTest, TheOfferReportsEachButtonAndIgnoresKeysAndStrayTouches) {
    // Menu child 0 is the cancelling button and child 1 the confirming one. Both counters are
    // checked in both cases, so a button that fired the other callback as well would fail.
    struct Case { int index; int expectCancel, expectConfirm; } cases[] = {{0, 1, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        int cancel = 0, confirm = 0;
        WinAutoLayer* offer = WinAutoLayer::create();
        offer->cancelCallback = [&cancel]() { ++cancel; };
        offer->confirmCallback = [&confirm]() { ++confirm; };
        offer->setAnimation(quillo2d::QLAlertBase::Pop);
        offer->showInNode(m_scene);
        // A chosen button takes the offer out of its parent, which could destroy it. The extra
        // reference keeps the pointer valid for the getParent check afterwards and is given back
        // by release at the end of the case.
        offer->retain();
        seconds(0.6f);
        // The back key and a touch in the corner must both leave the offer up. The half second
        // that follows gives a delayed dismissal time to show itself before the parent is checked.
        offer->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
        tap(3, 3);
        seconds(0.5f);
        EXPECT_NE(offer->getParent(), nullptr);
        engine::Node* button = offer->getMenu()->getChildren().at(c.index);
        EXPECT_NEAR(button->getPositionX(), (c.index == 0 ? 430 : 1178) * kR, 0.01f);
        // tap takes screen positions, so the middle of the button is converted from the button's
        // own space, which also accounts for the placing of its parents.
        engine::Vec2 at = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // The click is observed through the log line written when the sound file cannot be played.
        // Capturing starts after the stray input, so the count of one belongs to the button alone.
        engine::LogCapture sounds;
        tap(at.x, at.y);
        seconds(0.5f);
        EXPECT_EQ(cancel, c.expectCancel) << c.index;
        EXPECT_EQ(confirm, c.expectConfirm) << c.index;
        EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 1u);
        EXPECT_EQ(offer->getParent(), nullptr) << c.index;
        offer->release();
    }
}

// The waits add up: at 0.25 s there are no particles, at 0.35 s one system but no level text, at
// 0.65 s the level text, and at 0.95 s the looping animation. Each check brackets the start of a
// step, so changing one delay in the dialog can break a later check here.
TEST_F(WinDialogsTest, TheWinDialogRunsParticlesThenLevelThenLoopsAfterTheAppearance) {
    WinLayer* win = showWin();
    engine::Layer* content = win->getContentLayer();
    EXPECT_EQ(content->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_TRUE(content->isAnchorCountsForPosition());
    EXPECT_EQ(content->getPosition(), engine::Vec2(winSize().width / 2, winSize().height));
    ASSERT_NE(win->getWinEffect(), nullptr);
    EXPECT_EQ(win->getWinEffect()->getCurrent(0)->getAnimationName(), "WinAppearEffect");
    seconds(0.25f);
    EXPECT_EQ(countOf<engine::ParticleSystem>(content), 0);
    seconds(0.1f);
    EXPECT_EQ(countOf<engine::ParticleSystem>(content), 1);
    EXPECT_EQ(findLabel(content, "LV. 20"), nullptr);
    seconds(0.3f);
    engine::Label* level = findLabel(content, "LV. 20");
    ASSERT_NE(level, nullptr);
    EXPECT_NEAR(level->getPositionY(), winSize().height - 960 * kR, 0.01f);
    seconds(0.3f);
    EXPECT_EQ(win->getWinEffect()->getCurrent(0)->getAnimationName(), "WinLoopEffect");
    EXPECT_NE(shot("WinLayer_en_phone"), "");
}

TEST_F(WinDialogsTest, RowsShowValuesAndBestsWithTheNewMarkOnlyForARecord) {
    struct Case { bool record; int coins; } cases[] = {{true, 16}, {false, 0}};
    for (const auto& c : cases) {
        WinLayer* win = showWin(c.record, c.coins);
        engine::Layer* content = win->getContentLayer();
        // Times are shown as minutes and seconds: 75 becomes "01:15" and 60 becomes "01:00". These
        // labels are looked up without waiting, so the rows must exist as soon as the dialog is
        // shown, unlike the level text.
        for (const char* text : {"1152", "2669", "01:15", "01:00", "34", "30", "Score:", "Time:", "Moves:", "Bonus:"})
            EXPECT_NE(findLabel(content, text), nullptr) << text;
        // The second case passes 0 coins, and the bonus row must still print "0" rather than leave
        // the value out.
        EXPECT_NE(findLabel(content, std::to_string(c.coins)), nullptr) << c.coins;
        // The new-record mark has no text to search for, so it is recognised by its place, 628
        // units (186.07 points) left of the centre. Only direct children of the content are
        // compared, so moving the mark into a sub-node would make this count 0.
        int sprites = 0;
        for (engine::Node* child : content->getChildren())
            if (std::abs(child->getPositionX() - (winSize().width / 2 - 628 * kR)) < 0.01f) ++sprites;
        EXPECT_EQ(sprites, c.record ? 1 : 0) << c.record;
        win->removeFromParent();
    }
}

TEST_F(WinDialogsTest, ChineseRowsMoveTheirTitlesValuesAndCoins) {
    struct Case { quillo2d::QLLanguageType language; float title, value; const char* shotName; } cases[] = {
        {quillo2d::kQLLanguageEnglish, 360, 440, nullptr},
        {quillo2d::kQLLanguageSimpleChinese, 240, 370, "WinLayer_zh_phone"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        WinLayer* win = showWin();
        seconds(0.7f);
        engine::Label* score = findLabel(win->getContentLayer(), "1152");
        ASSERT_NE(score, nullptr);
        // Value labels move from 440 units (130.37 points) in English to 370 (109.63) in Chinese,
        // and titles from 360 to 240.
        EXPECT_NEAR(score->getPositionX(), c.value * kR, 0.01f);
        engine::Node* row = score->getParent();
        engine::Label* title = nullptr;
        // The title's text depends on the language, so it is found by elimination: the
        // right-anchored label in the score's row that is neither the score nor the best of 2669.
        // Another right-anchored label added to that row could be picked instead, since the last
        // match wins.
        for (engine::Node* child : row->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getAnchorPoint().x == 1.0f && l != score &&
                                                               l->getString() != "2669")
                title = l;
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->getPositionX(), c.title * kR, 0.01f);
        if (c.shotName) {
            EXPECT_NE(shot(c.shotName), "");
        }
        win->removeFromParent();
    }
}

// The capture spans both inputs, so its counts are cumulative: still 0 after the back key, then 1
// after the button. The callback counter likewise goes from 1 to 2, and both are checked without a
// wait, so the callback has to run during the input itself.
TEST_F(WinDialogsTest, TheBackKeyContinuesWithoutTheSoundAndTheButtonWithIt) {
    int continued = 0;
    WinLayer* win = showWin();
    win->continueCallback = [&continued]() { ++continued; };
    seconds(0.6f);
    engine::LogCapture sounds;
    win->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 0u);
    engine::Node* button = win->getMenu()->getChildren().at(0);
    EXPECT_NEAR(button->getPositionY(), winSize().height - 2182 * kR, 0.01f);
    engine::Vec2 at = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    tap(at.x, at.y);
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 1u);
    // The dialog stays until the screen changes.
    seconds(0.5f);
    EXPECT_NE(win->getParent(), nullptr);
}

class WinDialogsTabletTest : public ScreenTest {
protected:
    // The device is handed to the base constructor, so it is already chosen when SetUp runs.
    WinDialogsTabletTest() : ScreenTest(screentest::Device::Tablet) {}
};

TEST_F(WinDialogsTabletTest, TheWinContentAndButtonShrinkTowardTheTopCentre) {
    engine::Scene* scene = runScene();
    WinLayer* win = WinLayer::create(3, 100, 100, 10, 10, 5, 5, true, 15);
    win->showInNode(scene);
    seconds(0.7f);
    // With the anchor at the top centre, scaling by 0.78 leaves that point fixed and draws the
    // rest towards it: something 100 points below the top ends up 78 below. Content and menu need
    // the same scale and anchor, or the button would drift away from the rows.
    EXPECT_FLOAT_EQ(win->getContentLayer()->getScale(), 0.78f);
    EXPECT_FLOAT_EQ(win->getMenu()->getScale(), 0.78f);
    EXPECT_EQ(win->getMenu()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_NE(shot("WinLayer_en_tablet"), "");
}

} // namespace
