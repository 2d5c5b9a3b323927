// The top and bottom bars: places at the 480 design width, the clock text, the badges and plus
// signs, a missing frame, the button sound, and a language change that re-creates the titles only.
#include <gtest/gtest.h>

#include "app/records/DataManager.h"
#include "app/records/PropData.h"
#include "app/records/UserData.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/screen/GameBottomNode.h"
#include "game/screen/GameTopNode.h"
#include "ScreenFixture.h"

using screentest::ScreenTest;

namespace {

// Factor from the 1620-unit design width to the 480-wide window, about 0.2963, so 150 design units
// become 44.44.
const float kR = 480 / 1620.0f;

// Brings the stock of one prop to an exact count. updateCountByType is given a change, not a
// total, so going from 3 to 0 passes -3.
void setCount(PropType type, int count) {
    PropData* props = DataManager::currentUser()->getPropData();
    props->updateCountByType(type, count - props->getCountByType(type));
}

class BarsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_scene = runScene();
    }
    engine::Scene* m_scene = nullptr;
};

// Places are given in design units and scaled before comparing: x 179 becomes 53.04. Heights are
// measured down from the bar's upper edge, since the y axis points up.
TEST_F(BarsTest, TopBarColumnsFollowTheWindowWidthAndTheClockShowsMinutesAndSeconds) {
    GameTopNode* top = GameTopNode::create(1620);
    ASSERT_NE(top, nullptr);
    m_scene->addChild(top);
    ASSERT_FLOAT_EQ(winSize().width, 480.0f);
    // The later checks use this measured height, so the half-unit tolerance on the next check does
    // not loosen the 0.01 tolerance on the labels.
    float height = top->getSize().height;
    EXPECT_NEAR(height, 240 * kR, 0.5f);
    // Each row pairs a value label with the title above it and their shared x. A column moved in
    // the design needs one number changed here.
    struct Column { engine::Label* value; engine::Label* title; float x; } columns[] = {
        {top->getLevelLabel(), top->getLevelTitle(), 179}, {top->getScoreLabel(), top->getScoreTitle(), 513},
        {top->getTimeLabel(), top->getTimeTitle(), 839}, {top->getMovesLabel(), top->getMovesTitle(), 1169},
    };
    for (const auto& c : columns) {
        ASSERT_NE(c.value, nullptr);
        EXPECT_NEAR(c.value->getPositionX(), 480 / 1620.0f * c.x, 0.01f) << c.x;
        EXPECT_NEAR(c.value->getPositionY(), height - 136 * kR, 0.01f) << c.x;
        EXPECT_NEAR(c.title->getPositionX(), c.value->getPositionX(), 0.01f) << c.x;
        EXPECT_NEAR(c.title->getPositionY(), height - 60 * kR, 0.01f) << c.x;
    }
    // The pause button is placed from the right edge: 480 - 44.44 gives 435.56.
    engine::Node* pause = top->getMenu()->getChildren().at(0);
    EXPECT_NEAR(pause->getPositionX(), 480 - 480 / 1620.0f * 150, 0.01f);
    EXPECT_NEAR(pause->getPositionY(), height - 105.5f * kR, 0.01f);

    // Minutes and seconds are both padded to two digits: 75 is 1 * 60 + 15 and reads 01:15, and
    // 3599 is the last second before a full hour.
    struct Case { int seconds; const char* text; } cases[] = {{0, "00:00"}, {75, "01:15"}, {3599, "59:59"}};
    for (const auto& c : cases) {
        top->setTime(c.seconds);
        EXPECT_EQ(top->getTimeLabel()->getString(), c.text);
    }
    top->setLevel(12);
    top->setScore(340);
    top->setMoves(7);
    EXPECT_EQ(top->getLevelLabel()->getString(), "12");
    EXPECT_EQ(top->getScoreLabel()->getString(), "340");
    EXPECT_EQ(top->getMovesLabel()->getString(), "7");
}

TEST_F(BarsTest, BottomBadgesShowOwnedCountsAndPlusSignsAnEmptyStock) {
    // The stock is set before the bar is created, because the first checks read what create()
    // itself put on the badges, with no update call between.
    setCount(kPropTypeMagic, 0);
    setCount(kPropTypeShuffle, 12);
    setCount(kPropTypeHint, 1);
    setCount(kPropTypeUndo, 0);
    GameBottomNode* bottom = GameBottomNode::create();
    ASSERT_NE(bottom, nullptr);
    m_scene->addChild(bottom);
    // Slots count from the left, and slot 0 belongs to the settings button, so the props start at
    // 1. An empty stock still carries the text "0" under its hidden badge.
    struct Case { GameBottomMenuItem* item; int slot; bool owned; const char* text; } cases[] = {
        {bottom->getMagicButton(), 1, false, "0"}, {bottom->getShuffleButton(), 2, true, "12"},
        {bottom->getHintButton(), 3, true, "1"}, {bottom->getUndoButton(), 4, false, "0"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr) << c.slot;
        // Five equal slots of 480 / 5 = 96 units; a button sits in the middle of its slot, so slot
        // 1 is at 144 and slot 4 at 432.
        EXPECT_NEAR(c.item->getPositionX(), 480 / 5.0f * (c.slot + 0.5f), 0.01f) << c.slot;
        EXPECT_NEAR(c.item->getPositionY(), 158 * kR, 0.01f) << c.slot;
        EXPECT_EQ(c.item->getNormalBadge()->isVisible(), c.owned) << c.slot;
        // The pressed look has a badge of its own, which has to agree with the normal one or the
        // badge would change while a finger is down.
        EXPECT_EQ(c.item->getSelectedBadge()->isVisible(), c.owned) << c.slot;
        EXPECT_EQ(c.item->getNormalPlus()->isVisible(), !c.owned) << c.slot;
        EXPECT_EQ(c.item->getNormalCountLabel()->getString(), c.text) << c.slot;
        // A button is 10 design units narrower than its slot: 96 - 2.96 leaves 93.04, which keeps
        // neighbours from touching.
        EXPECT_NEAR(c.item->getContentSize().width, 480 / 5.0f - 10 * kR, 0.01f) << c.slot;
        EXPECT_NEAR(c.item->getContentSize().height, 200 * kR, 0.01f) << c.slot;
        EXPECT_NEAR(bottom->getTitle(c.slot)->getPositionY(), 48 * kR, 0.01f) << c.slot;
    }
    // Two digits, the second pulled left by the character offset.
    EXPECT_EQ(bottom->getShuffleButton()->getNormalCountLabel()->getCharacterOffset(), engine::Vec2(-3, 0));
    setCount(kPropTypeMagic, 3);
    // Going from 0 to 3 has to swap the plus sign for the badge on the existing button, and the
    // count must reach the label of the pressed look too.
    bottom->updateMagicButton();
    EXPECT_TRUE(bottom->getMagicButton()->getNormalBadge()->isVisible());
    EXPECT_FALSE(bottom->getMagicButton()->getNormalPlus()->isVisible());
    EXPECT_EQ(bottom->getMagicButton()->getSelectedCountLabel()->getString(), "3");
    // The settings button is built like the others but never shows a badge or a plus sign.
    auto* settings = dynamic_cast<GameBottomMenuItem*>(bottom->getMenu()->getChildren().at(0));
    // The cast gives null for another node type, so this stops the test before the pointer is
    // used.
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->getNormalBadge()->isVisible());
    EXPECT_FALSE(settings->getNormalPlus()->isVisible());
    frames(1);
    EXPECT_NE(shot("GameBottomNode_en_phone"), "");
}

// The frames are taken out of the cache before create() looks for them. Both bars must still come
// back as nodes, but with an empty size and no buttons, so code that uses the menu or a button has
// to allow for null. The top bar's value labels do not depend on the frame.
TEST_F(BarsTest, AMissingBackgroundFrameLeavesABarWithoutSizeOrButtons) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("main/shadow_top.png");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("main/shadow_bottom.png");
    GameTopNode* top = GameTopNode::create(1620);
    GameBottomNode* bottom = GameBottomNode::create();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->getSize(), engine::Size());
    EXPECT_EQ(bottom->getSize(), engine::Size());
    EXPECT_EQ(top->getMenu(), nullptr);
    EXPECT_EQ(bottom->getMagicButton(), nullptr);
    EXPECT_NE(top->getLevelLabel(), nullptr);
}

TEST_F(BarsTest, EveryButtonSoundsAndReportsWhenBound) {
    GameTopNode* top = GameTopNode::create(1620);
    GameBottomNode* bottom = GameBottomNode::create();
    // Left at the origin, the pause button at x 435.56 would lie over the undo button at x 432,
    // and a tap could not tell them apart.
    top->setPosition(engine::Vec2(0, winSize().height - top->getSize().height));
    m_scene->addChild(top);
    m_scene->addChild(bottom);
    // One counter for each button: pause first, then the bottom bar from left to right. The list
    // of buttons below must keep the same order.
    int presses[6] = {};
    // A press is heard through the log: each attempt to play the sound leaves one "cannot play"
    // line, and those lines are counted.
    engine::LogCapture sounds;
    // Unbound: only the sound.
    top->onClickPauseButton();
    bottom->onClickUndoButton();
    EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 2u);
    top->pauseCallback = [&presses]() { ++presses[0]; };
    bottom->settingsCallback = [&presses]() { ++presses[1]; };
    bottom->magicCallback = [&presses]() { ++presses[2]; };
    bottom->shuffleCallback = [&presses]() { ++presses[3]; };
    bottom->hintCallback = [&presses]() { ++presses[4]; };
    bottom->undoCallback = [&presses]() { ++presses[5]; };
    std::vector<engine::Node*> buttons = {top->getMenu()->getChildren().at(0)};
    for (engine::Node* item : bottom->getMenu()->getChildren()) buttons.push_back(item);
    // One pause button and five from the bottom bar. With another number the counters would no
    // longer match the buttons.
    ASSERT_EQ(buttons.size(), 6u);
    for (engine::Node* button : buttons) {
        // The middle is taken in the button's own space and converted to world space, because the
        // buttons sit inside a menu inside a bar while touches arrive in window coordinates.
        engine::Vec2 at = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        tap(at.x, at.y);
    }
    // Exactly 1 also rules out a tap that reaches two buttons or a button that reports twice.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(presses[i], 1) << i;
    // The two unbound presses and the six taps make 8.
    EXPECT_EQ(sounds.count("cannot play Sound/button.wav"), 8u);
}

// The nine titles are four in the top bar and five in the bottom bar. Values and buttons must keep
// their identity, so the test compares pointers as well as texts.
TEST_F(BarsTest, ALanguageChangeRecreatesTheNineTitlesAndNothingElse) {
    GameTopNode* top = GameTopNode::create(1620);
    GameBottomNode* bottom = GameBottomNode::create();
    m_scene->addChild(top);
    m_scene->addChild(bottom);
    top->setScore(77);
    // Kept only to compare addresses; the label behind it must not be used once updateLanguage()
    // has replaced it.
    engine::Label* oldTitle = top->getScoreTitle();
    engine::Label* value = top->getScoreLabel();
    GameBottomMenuItem* magic = bottom->getMagicButton();
    // Equal child counts before and after show that each old title left the bar when its successor
    // came, instead of staying underneath it.
    size_t topChildren = top->getChildrenCount();
    size_t bottomChildren = bottom->getChildrenCount();
    setLanguage(quillo2d::kQLLanguageSimpleChinese);
    top->updateLanguage();
    bottom->updateLanguage();
    EXPECT_NE(top->getScoreTitle(), oldTitle);
    EXPECT_EQ(top->getScoreTitle()->getString(), "分数");
    // The font is checked along with the text, since a title in Chinese needs a font file that has
    // those characters.
    EXPECT_EQ(top->getScoreTitle()->getFontName(), "Fonts/SourceHanSansCN-Regular1.ttf");
    EXPECT_EQ(bottom->getTitle(0)->getString(), "设置");
    EXPECT_EQ(bottom->getTitle(4)->getString(), "撤销");
    EXPECT_EQ(top->getScoreLabel(), value);
    EXPECT_EQ(value->getString(), "77");
    EXPECT_EQ(bottom->getMagicButton(), magic);
    EXPECT_EQ(top->getChildrenCount(), topChildren);
    EXPECT_EQ(bottom->getChildrenCount(), bottomChildren);
    frames(1);
    EXPECT_NE(shot("Bars_zh_phone"), "");
}

} // namespace
