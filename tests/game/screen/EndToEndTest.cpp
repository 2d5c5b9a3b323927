// Whole games on the screen, in a real JVM with the host's stand-ins: a level played by touches
// to the automatic finish, the win dialog and the hall, read back from disk; a game out of moves
// played on with a video; and the interstitial meter across exits.
#include <gtest/gtest.h>

#include "app/records/AchievementData.h"
#include "app/records/Level.h"
#include "app/records/PropData.h"
#include "app/records/VideoData.h"
#include "engine/base/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLEventCenter.h"
#include "game/rules/RulesFixture.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/MagicLayer.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/screen/dialogs/WinLayer.h"
#include "platform/PlatformTestSupport.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/analytics/UmengManager.h"
#include "support/ScratchFolder.h"
#include "GameScreenFixture.h"

using rulestest::id;

namespace {

class EndToEndTest : public screentest::GameScreenTest {
protected:
    // The natives must be bound before a test reaches the Java side. If that fails, the fatal
    // assertion ends SetUp and the test body does not run. The recorded calls are cleared
    // afterwards, so each test counts from zero.
    void SetUp() override {
        GameScreenTest::SetUp();
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        AdVideoCallback::setListener(nullptr);
        // Links the user data to the analytics manager, which is how unlocking a level turns up as
        // a recorded setUserLevel call.
        UserData::setUserLevelReporter([](int level) { UmengManager::setUserLevel(level); });
    }
    void TearDown() override {
        // The reporter is static and would outlive this test, so it is taken off before the base
        // class tears down.
        UserData::setUserLevelReporter(nullptr);
        GameScreenTest::TearDown();
    }
    // Taps the middle of a node through the real touch path. The conversion to world space
    // accounts for all the parents' positions.
    static void tapNode(engine::Node* node) {
        engine::Size size = node->getContentSize();
        engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // Plays the first hint by touching its source.
    void playFirstHint(GameLayer* screen) {
        TableLayer* table = screen->getTableLayer();
        // Needs at least one hint in the list; at(0) has nothing to give on an empty one.
        HintData* hint = table->getTableData()->getHints().at(0);
        // Heap column 1 is the stock, which has a touch point of its own. For other sources the
        // point comes from the card's type, column and index.
        engine::Vec2 at = hint->getPreCardType() == kCardTypeHeap && hint->getPreCardColumn() == 1
                              ? stockPoint(table)
                              : cardPoint(table, hint->getPreCardType(), hint->getPreCardColumn(),
                                          hint->getPreCardIndex());
        tap(at.x, at.y);
        // Lets the move finish before the caller looks for the offer or the next hint is read.
        seconds(1.0f);
    }
};

// Twelve cards left: the jacks, queens and kings; one king still hidden under the jack of spades.
void layNearlyWon(TableData* data) {
    rulestest::clearTableau(data);
    // Ace to ten of all four suits are home, 40 cards. With the eight in the columns and four in
    // the stock the pack is complete at 52, which the game needs to be winnable.
    for (int suit = 1; suit <= 4; ++suit) rulestest::setFoundation(data, suit - 1, suit, 10);
    // The last argument is the number of hidden cards at the bottom of the column: 1 hides the
    // king and leaves the jack face up.
    rulestest::setColumn(data, 0, {id(2, 13), id(1, 11)}, 1);
    rulestest::setColumn(data, 1, {id(1, 12)}, 0);
    rulestest::setColumn(data, 2, {id(1, 13)}, 0);
    rulestest::setColumn(data, 3, {id(2, 11)}, 0);
    rulestest::setColumn(data, 4, {id(2, 12)}, 0);
    rulestest::setColumn(data, 5, {id(3, 11)}, 0);
    rulestest::setColumn(data, 6, {id(3, 12)}, 0);
    rulestest::setWaste(data, {});
    rulestest::setStock(data, {id(3, 13), id(4, 11), id(4, 12), id(4, 13)});
    data->getMove()->backToOriginData();
}

TEST_F(EndToEndTest, ALevelPlayedByTouchesIsWonBookedAndReadBackFromDisk) {
    GameLayer* screen = startLevel(1);
    ASSERT_NE(screen, nullptr);
    TableLayer* table = screen->getTableLayer();
    layNearlyWon(table->getTableData());
    // layNearlyWon changes only the data; the table has to be laid again or the touches would aim
    // at cards of the old deal.
    relay(table);
    ASSERT_FALSE(table->getTableData()->getHints().empty());
    // A hint from the button first, then the moves by touch until the offer comes.
    screen->onClickHintButton();
    seconds(0.2f);
    tap(5, 5);
    seconds(0.5f);
    WinAutoLayer* offer = nullptr;
    // Twelve cards are left, so twelve steps are the limit. The loop ends as soon as the offer
    // opens, and a game that never offers fails below instead of looping forever.
    for (int step = 0; step < 12 && !offer; ++step) {
        playFirstHint(screen);
        offer = openAlert<WinAutoLayer>(screen);
    }
    ASSERT_NE(offer, nullptr);
    seconds(0.6f);
    EXPECT_NE(shot("GameLayer_offer_en_phone"), "");
    // The second menu item accepts the offer. The clock has to stop at once, so that the automatic
    // finish costs the player no time.
    tapNode(offer->getMenu()->getChildren().at(1));
    EXPECT_FALSE(screen->isTimeRunning());
    WinLayer* win = nullptr;
    // Waits up to 60 * 15 = 900 frames, one at a time, because the length of the automatic finish
    // is not fixed here.
    for (int i = 0; i < 60 * 15 && !win; ++i) {
        frames(1);
        win = openAlert<WinLayer>(screen);
    }
    ASSERT_NE(win, nullptr);
    // The score is copied out as a number, so it is still there to compare after the data manager
    // has been destroyed.
    int score = player()->getLevel(1)->getScore();
    EXPECT_GT(score, 0);
    EXPECT_EQ(player()->getCoins(), 15);
    seconds(0.7f);
    EXPECT_NE(shot("GameLayer_won_en_phone"), "");
    EXPECT_EQ(platformtest::countCalls("UmengManager.finishLevel(1)"), 1u);
    // Winning level 1 unlocks level 2, and that passes through the reporter set in SetUp.
    EXPECT_EQ(platformtest::countCalls("UmengManager.setUserLevel(2)"), 1u);
    tapNode(win->getMenu()->getChildren().at(0));
    seconds(0.6f);
    EXPECT_EQ(m_hallScenes, 1);

    // From disk: a new data manager reads what the win wrote.
    DataManager::destroyInstance();
    // Fetched anew, because user pointers taken before destroyInstance() belong to the old
    // manager.
    UserData* reread = DataManager::currentUser();
    EXPECT_EQ(reread->getLevel(1)->getScore(), score);
    EXPECT_EQ(reread->getCoins(), 15);
    EXPECT_EQ(reread->getUnlockedLevelID(), 2);
    EXPECT_EQ(reread->getAchievementData()->getWinCount(), 1);
    EXPECT_EQ(reread->getAchievementData()->getBestScore(), score);
}

TEST_F(EndToEndTest, OutOfMovesAVideoPlaysOnWithMagicAndReplayOffersItAgain) {
    // Both answers are set before the level starts, so the dialog already finds a cached video
    // when it decides what to offer.
    platformtest::setAnswer("AdManager.staticIsAdVideoCached", true);
    platformtest::setAnswer("AdManager.staticShowAdVideo", true);
    GameLayer* screen = startLevel(4);
    TableLayer* table = screen->getTableLayer();
    TableData* data = table->getTableData();
    rulestest::clearTableau(data);
    rulestest::setStock(data, {});
    rulestest::setWaste(data, {});
    // Taking cards out from index 0 empties a foundation column completely.
    for (int c = 0; c < kCollectColumnCount; ++c) data->getCollect()->moveOutCards(c, 0);
    data->getMove()->backToOriginData();
    // No move: a nine alone, a five on a hidden three the magic can free onto the foundation's ace.
    rulestest::setColumn(data, 0, {id(2, 9)}, 0);
    // The hidden card is the two of suit 1 and the foundation holds the ace of suit 1. The five on
    // top has nowhere to go, so there is no move, yet magic can bring the two out and play it
    // home.
    rulestest::setColumn(data, 1, {id(1, 2), id(4, 5)}, 1);
    rulestest::setFoundation(data, 0, 1, 1);
    relay(table);
    ASSERT_TRUE(data->getHints().empty());
    screen->onClickHintButton();
    ASSERT_NE(openAlert<LoseLayer>(screen), nullptr);
    EXPECT_EQ(platformtest::countCalls("UmengManager.failLevel(4)"), 1u);
    // The first LoseLayer is a banner. After about a second a second one of type 2 takes its
    // place, so the pointer has to be fetched again.
    seconds(1.05f);
    LoseLayer* dialog = openAlert<LoseLayer>(screen);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getType(), 2);
    EXPECT_EQ(dialog->getMode(), 3);
    seconds(0.55f);
    // The third menu item asks for the video. Asking alone earns nothing: the count below rises
    // only with the reported outcome.
    tapNode(dialog->getMenu()->getChildren().at(2));
    EXPECT_EQ(platformtest::countCalls("AdManager.staticShowAdVideo"), 1u);
    // The host reports the completed video from a thread of its own; the bridge hands it over.
    engine::JniHelper::callStaticVoidMethod("Ads/AdManager", "playVideoOutcome", "(Ljava/lang/String;I)V", "completed", 1);
    // No frame has run since the call, so a count of 0 shows that the outcome waits in a queue and
    // does not touch game data on the calling thread.
    EXPECT_EQ(player()->getVideoData()->getLoseWatchedCount(), 0) << "nothing before the render thread runs it";
    seconds(0.15f);
    EXPECT_EQ(player()->getVideoData()->getLoseWatchedCount(), 1);
    EXPECT_EQ(openAlert<MagicLayer>(screen), nullptr);
    // Magic follows the closing dialog: it is not open 0.15 seconds after the outcome, but it is
    // after 0.6.
    seconds(0.45f);
    MagicLayer* magic = openAlert<MagicLayer>(screen);
    ASSERT_NE(magic, nullptr);
    EXPECT_NE(shot("GameLayer_playon_en_phone"), "");
    // Leaves magic time to finish its work before the replay is pressed.
    seconds(4.5f);

    // Replay: the same game data, the exit booked, the resources kept, the video offered again.
    screen->onClickReplayButton();
    EXPECT_EQ(player()->getAchievementData()->getLoseCount(), 1);
    EXPECT_TRUE(screen->isKeepResources());
    seconds(0.6f);
    GameLayer* next = runningScreen();
    ASSERT_NE(next, screen);
    // The replay clears the mark for this level, which is what lets the video be offered a second
    // time.
    EXPECT_FALSE(player()->getVideoData()->getLoseWatchedInLevel());
}

// Each exit from level 15 adds 0.2, so five make 1.0 and the sixth 1.2. Only a value above 1 asks
// for the interstitial. If it is shown the meter returns to 0; if not, it keeps its 1.2 and the
// next exit can try again.
TEST_F(EndToEndTest, TheMeterReachesExactlyOneAfterFiveExitsAndTheSixthTriesTheInterstitial) {
    struct Case { bool shown; float after; } cases[] = {{false, 1.2f}, {true, 0.0f}};
    for (const auto& c : cases) {
        DataManager::destroyInstance();
        // The new folder comes after the old manager is gone, so the next manager starts from
        // empty files and the meter from 0.
        testsupport::useFreshWritablePath();
        platformtest::clearCalls();
        for (int exit = 1; exit <= 6; ++exit) {
            platformtest::setAnswer("AdManager.staticShowInterstitial", c.shown);
            GameLayer* screen = startLevel(15, false);
            screen->onClickHomePageButton();
            seconds(0.6f);
            if (exit == 5) {
                EXPECT_FLOAT_EQ(player()->getVideoData()->getInterstitialNum(), 1.0f);
                EXPECT_EQ(platformtest::countCalls("staticShowInterstitial"), 0u) << "exactly 1.0 shows nothing";
            }
        }
        EXPECT_EQ(platformtest::countCalls("staticShowInterstitial"), 1u);
        EXPECT_NEAR(player()->getVideoData()->getInterstitialNum(), c.after, 1e-5) << c.shown;
        // Dropping the manager makes the next line read the meter from disk, not from memory.
        DataManager::destroyInstance();
        EXPECT_NEAR(DataManager::currentUser()->getVideoData()->getInterstitialNum(), c.after, 1e-5) << "saved";
    }
    // Below level 15 the meter stands still.
    DataManager::destroyInstance();
    testsupport::useFreshWritablePath();
    GameLayer* screen = startLevel(14, false);
    screen->onClickHomePageButton();
    EXPECT_FLOAT_EQ(player()->getVideoData()->getInterstitialNum(), 0.0f);
}

TEST_F(EndToEndTest, ABackgroundTripSendsTheCardsInHandBackAndAddsAtMostOneSecond) {
    GameLayer* screen = startLevel(2);
    TableLayer* table = screen->getTableLayer();
    HintData* hint = nullptr;
    // Takes the first hint that starts in a tableau column, since the test needs a card that can
    // be dragged.
    for (HintData* h : table->getTableData()->getHints())
        if (!hint && h->getPreCardType() == kCardTypeQueue) hint = h;
    ASSERT_NE(hint, nullptr);
    engine::Vec2 from = cardPoint(table, hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex());
    touchBegan(3, from.x, from.y);
    touchMoved(3, from.x + 30, from.y - 60);
    touchMoved(3, from.x + 60, from.y - 120);
    EXPECT_TRUE(table->isHoldingTouch());
    // Read while the card is still held, so the difference covers the cancelled touch and the long
    // absence.
    int before = screen->getGameData()->getGametop()->getTime();
    touchCancelled(3, from.x + 60, from.y - 120);
    EXPECT_FALSE(table->isHoldingTouch());
    // A long time away reaches the loop as one late frame.
    director()->mainLoop(600.0f);
    // The late frame claims 600 seconds, but the clock may gain one at the most; otherwise a trip
    // to the background would ruin the time and the score.
    EXPECT_LE(screen->getGameData()->getGametop()->getTime() - before, 1);
    seconds(1.0f);
    // Cards that fly back after a cancelled touch are no move.
    EXPECT_EQ(screen->getGameData()->getGametop()->getMoves(), 0);
}

} // namespace
