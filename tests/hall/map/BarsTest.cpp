/*
 * Checks the bottom and top bars of the hall on their own, without the map between them. Each bar
 * is put in a running scene, its places are compared with values worked out from the screen width
 * and R, and real taps show which callbacks run. The phone and tablet fixtures share one layout
 * check, so a change to the spacing has to hold for both shapes of screen. The top bar is also
 * read before and after a credit.
 */
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "hall/map/HallBottomNode.h"
#include "hall/map/HallTopNode.h"

using namespace halltest;

namespace {

// Takes the device as a parameter so that the tablet fixture can reuse it. The default lets the
// test framework build it without arguments.
class Bars : public HallTest {
protected:
    explicit Bars(Device device = Device::Phone) : HallTest(device) {}
};

class TabletBars : public Bars {
protected:
    TabletBars() : Bars(Device::Tablet) {}
};

// The small buttons stand in four equal steps of what the start button leaves free.
void expectSmallButtonsAroundStart(HallBottomNode* bar, float width, float (*R)(float)) {
    float start = bar->getStartButton()->getContentSize().width;
    float step = (width - start) / 4.0f;
    // Centres of the steps, skipping the start button after the second. With width 1000 and start
    // 400 the step is 150, which gives 75, 225, 775 and 925, the same on both sides.
    const float expected[] = {0.5f * step, 1.5f * step, start + 2.5f * step, start + 3.5f * step};
    for (int slot = 1; slot <= 4; ++slot) {
        engine::MenuItemSprite* item = bar->getSmallButton(slot);
        ASSERT_NE(item, nullptr) << slot;
        EXPECT_NEAR(item->getPosition().x, expected[slot - 1], 1e-3) << "slot " << slot;
        EXPECT_NEAR(item->getPosition().y, R(132), 1e-3) << "slot " << slot;
    }
    EXPECT_NEAR(bar->getStartButton()->getPosition().x, width / 2.0f, 1e-3);
    EXPECT_NEAR(bar->getStartButton()->getPosition().y, R(195), 1e-3);
}

} // namespace

TEST_F(Bars, SmallButtonsFlankTheStartButtonAndTheOuterOnesAreLocked) {
    engine::Scene* scene = runScene();
    HallBottomNode* bar = HallBottomNode::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    expectSmallButtonsAroundStart(bar, winSize().width, &HallTest::R);

    // Index 0 is the start button and 1 to 4 match the slots, so a callback wired to the wrong
    // button shows up as a wrong count.
    int pressed[5] = {0, 0, 0, 0, 0};
    bar->startButtonCallback = [&] { ++pressed[0]; };
    bar->lock1ButtonCallback = [&] { ++pressed[1]; };
    bar->shopButtonCallback = [&] { ++pressed[2]; };
    bar->achievementButtonCallback = [&] { ++pressed[3]; };
    bar->lock2ButtonCallback = [&] { ++pressed[4]; };
    // Runs a frame before the taps, so that the new bar is in the running scene when they arrive.
    frames(1);
    tapNode(bar->getStartButton());
    for (int slot = 1; slot <= 4; ++slot) tapNode(bar->getSmallButton(slot));
    EXPECT_EQ(pressed[0], 1);
    EXPECT_EQ(pressed[1], 0) << "the first lock is disabled";
    EXPECT_EQ(pressed[2], 1);
    EXPECT_EQ(pressed[3], 1);
    EXPECT_EQ(pressed[4], 0) << "the second lock is disabled";
    EXPECT_FALSE(bar->getSmallButton(1)->isEnabled());
    EXPECT_FALSE(bar->getSmallButton(4)->isEnabled());
    EXPECT_TRUE(bar->getSmallButton(2)->isEnabled());
    EXPECT_TRUE(bar->getSmallButton(3)->isEnabled());
}

TEST_F(TabletBars, SmallButtonsFlankTheStartButton) {
    engine::Scene* scene = runScene();
    HallBottomNode* bar = HallBottomNode::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    expectSmallButtonsAroundStart(bar, winSize().width, &HallTest::R);
}

TEST_F(Bars, TopBarShowsTheBalanceOnlyWhenToldAndAimsTheCoinsAtItsIcon) {
    // updateCoins on the user adds an amount, so the difference brings any earlier balance to
    // exactly 250. The later credit of 1000 then makes 1250.
    DataManager::currentUser()->updateCoins(250 - DataManager::currentUser()->getCoins());
    engine::Scene* scene = runScene();
    HallTopNode* bar = HallTopNode::create();
    ASSERT_NE(bar, nullptr);
    bar->setPosition(0, winSize().height);
    scene->addChild(bar);
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "250");
    DataManager::currentUser()->updateCoins(1000);
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "250") << "a credit shows only after updateCoins";
    bar->updateCoins();
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "1250");

    engine::Sprite* icon = bar->getCoinIcon();
    // The icon's position is in its parent's space, so the parent converts it. Half the width is
    // added to reach the middle of the icon from its left edge.
    engine::Vec2 expected = icon->getParent()->convertToWorldSpace(
        icon->getPosition() + engine::Vec2(icon->getContentSize().width / 2.0f, 0.0f));
    engine::Vec2 aim = bar->getCoinWorldPos();
    EXPECT_NEAR(aim.x, expected.x, 1e-3);
    EXPECT_NEAR(aim.y, expected.y, 1e-3);
    EXPECT_NEAR(aim.y, winSize().height - R(108), 1.0f) << "on the plate's centre line";

    int add = 0, settings = 0;
    bar->addButtonCallback = [&] { ++add; };
    bar->settingsButtonCallback = [&] { ++settings; };
    frames(1);
    // Taps the place where the settings button should be and also checks that the add button did
    // not react.
    tap(winSize().width - R(106), winSize().height - R(108));
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(add, 0);
}
