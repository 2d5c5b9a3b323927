// The statistics dialog: the rows' texts from the stored figures, the levels passed, what a tap
// outside does, and its size on a tablet.
#include <gtest/gtest.h>

#include <vector>

#include "HallFixture.h"
#include "app/records/AchievementData.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/records/UserData.h"
#include "engine/media/Label.h"
#include "engine/scene/Scene.h"
#include "hall/dialogs/AchievementLayer.h"

using namespace halltest;

namespace {

// Walks the tree depth first: a label's own text comes before the texts of its children. The
// starting node itself is not examined.
std::vector<std::string> labelsUnder(engine::Node* node) {
    std::vector<std::string> out;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        for (const std::string& text : labelsUnder(child)) out.push_back(text);
    }
    return out;
}

class Statistics : public HallTest {
protected:
    explicit Statistics(Device device = Device::Phone) : HallTest(device) {}
    // Shows the dialog and waits one second, so that taps and positions meet it after its opening
    // animation. The scene is made on the first call and reused later. Null is returned by hand
    // because a fatal assertion cannot be used in a function that returns a value.
    AchievementLayer* open() {
        if (!m_scene) m_scene = runScene();
        AchievementLayer* layer = AchievementLayer::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->showInNode(m_scene, quillo2d::QLAlertBase::Pop);
        seconds(1.0f);
        return layer;
    }
    engine::Scene* m_scene = nullptr;
};

class StatisticsOnTablet : public Statistics {
protected:
    StatisticsOnTablet() : Statistics(Device::Tablet) {}
};

} // namespace

// The share is wins divided by all games, so 1 win and 2 losses give 33.33%. Whole results drop
// the decimals (25%), others keep two places (12.50%), and 2 of 3 rounds up to 66.67%. With no
// games played the text is 0%, so there is no division by zero.
TEST(StatisticsTexts, ShareOfGamesWon) {
    struct Case {
        int wins, losses;
        const char* text;
    } cases[] = {
        {0, 0, "0%"}, {1, 2, "33.33%"}, {1, 3, "25%"}, {1, 7, "12.50%"}, {2, 5, "28.57%"},
        {2, 1, "66.67%"}, {3, 1, "75%"}, {5, 0, "100%"}, {0, 4, "0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AchievementLayer::winShareText(c.wins, c.losses), c.text) << c.wins << " of " << c.wins + c.losses;
}

// The best time has no hours, so its minutes run past 59: 6000 seconds read 100:00. The total
// gains an hours part from 3600 seconds on: 90061 is 25 hours, 1 minute and 1 second, or 1501:01
// as a best time.
TEST(StatisticsTexts, BestAndTotalTimes) {
    struct Case {
        int seconds;
        const char* best;
        const char* total;
    } cases[] = {
        {0, "00:00", "00:00"},
        {59, "00:59", "00:59"},
        {600, "10:00", "10:00"},
        {3599, "59:59", "59:59"},
        {3600, "60:00", "01:00:00"},
        {6000, "100:00", "01:40:00"},
        {90061, "1501:01", "25:01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AchievementLayer::bestTimeText(c.seconds), c.best) << c.seconds;
        EXPECT_EQ(AchievementLayer::totalTimeText(c.seconds), c.total) << c.seconds;
    }
}

// The unlocked level normally still has to be won, so the count is one less than its number: 1500
// unlocked means 1499 passed. No level follows 1500 to be unlocked by winning it, so there a score
// on the level itself makes the difference.
TEST_F(Statistics, LevelsPassedFromTheUnlockedLevel) {
    UserData* user = DataManager::currentUser();
    EXPECT_EQ(AchievementLayer::passedLevels(), 0) << "a new player has passed none";
    user->setUnlockLevel();
    ASSERT_EQ(user->getUnlockedLevelID(), 1500);
    EXPECT_EQ(AchievementLayer::passedLevels(), 1499) << "the last level unlocked but not won";
    ASSERT_NE(user->getLevel(1500), nullptr);
    user->getLevel(1500)->setScore(120);
    EXPECT_EQ(AchievementLayer::passedLevels(), 1500) << "the last level won";
}

// The stored figures pass through the formatters on their way to the rows: 6000 seconds appear as
// 100:00, and 1 win with 2 losses as 33.33%. Each text is looked for anywhere under the dialog, so
// moving a row does not break the test.
TEST_F(Statistics, RowsShowTheStoredRecords) {
    AchievementData* record = DataManager::currentUser()->getAchievementData();
    record->setBestScore(4321);
    record->setBestMoves(87);
    record->setBestTime(6000);
    record->setBestWinStreak(9);
    record->setWinCount(1);
    record->setLoseCount(2);
    record->setTotalTime(90061);
    AchievementLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> texts = labelsUnder(layer);
    for (const char* text : {"4321", "87", "100:00", "9", "33.33%", "25:01:01"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_NE(shot("statistics_phone"), "");
}

TEST_F(Statistics, TapsOnTheTitlePicturesKeepItOpen) {
    AchievementLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // A dismissed dialog leaves its parent, which may drop the last reference. Holding one here
    // keeps getParent readable until the release at the end.
    layer->retain();
    tapNode(layer->getTitleIconSprite());
    seconds(1.0f);
    EXPECT_NE(layer->getParent(), nullptr) << "the icon above the dialog";
    // The title picture is a loose picture the resource folder may lack; then it has no area.
    if (layer->getTitleSprite()->getContentSize().width > 0.0f) {
        tapNode(layer->getTitleSprite());
        seconds(1.0f);
        EXPECT_NE(layer->getParent(), nullptr) << "the title picture";
    }
    // Two units above the bottom edge, in the middle of the width, lies below the frame of the
    // dialog.
    tap(winSize().width / 2.0f, 2.0f);
    seconds(1.0f);
    EXPECT_EQ(layer->getParent(), nullptr) << "the dimmed strip under the dialog";
    layer->release();
}

TEST_F(Statistics, KeyReleaseClosesIt) {
    AchievementLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    // The handler is called directly, without the dispatcher, so there is no event to pass.
    layer->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    seconds(1.0f);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

TEST_F(StatisticsOnTablet, ScaledDownAndLowered) {
    AchievementLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getContainer()->getScale(), 0.78f);
    // The dialog's centre sits below the middle of the screen by 100 reference units, and that
    // offset shrinks by the same 0.78 as the dialog.
    EXPECT_NEAR(layer->getContainer()->getPositionY(), winSize().height / 2.0f - R(100) * 0.78f, 0.01f);
    EXPECT_NE(shot("statistics_tablet"), "");
}
