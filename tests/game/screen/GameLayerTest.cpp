// The game screen: what each way out of a game books, the clock and the automatic hint, the
// four prop buttons, the back key and the pause, and the guards the screen keeps.
#include <gtest/gtest.h>

#include <functional>

#include "app/records/AchievementData.h"
#include "app/records/AppSettings.h"
#include "app/records/Level.h"
#include "app/records/PropData.h"
#include "app/records/VideoData.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/rules/GameTopData.h"
#include "game/screen/GameBottomNode.h"
#include "game/screen/GameScreenSeams.h"
#include "game/screen/GameTopNode.h"
#include "game/screen/dialogs/HintLayer.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/MagicLayer.h"
#include "game/screen/dialogs/PauseLayer.h"
#include "game/screen/dialogs/PropLayer.h"
#include "game/screen/dialogs/ShuffleLayer.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/screen/dialogs/WinLayer.h"
#include "game/table/GameResLoader.h"
#include "game/rules/RulesFixture.h"
#include "support/ScratchFolder.h"
#include "GameScreenFixture.h"

using screentest::GameScreenTest;

namespace {

// Empties tableau, stock, waste and foundations, so a test can lay just the cards it needs. Only
// the data changes: a test that touches or looks at the table must call relay() afterwards.
void clearTable(TableData* data) {
    rulestest::clearTableau(data);
    rulestest::setStock(data, {});
    rulestest::setWaste(data, {});
    for (int c = 0; c < kCollectColumnCount; ++c) data->getCollect()->moveOutCards(c, 0);
    data->getMove()->backToOriginData();
}

// A table with no move left: a lone nine, a five on a hidden three, and the ace of one suit home.
void layNoHint(TableData* data) {
    clearTable(data);
    rulestest::setColumn(data, 0, {rulestest::id(2, 9)}, 0);
    // The nine would need a ten and the five a six or a foundation of its own suit. Freeing the
    // hidden three does not help either, as the only foundation waits for the two of suit 1. The
    // layout therefore also serves as the case in which magic finds nothing.
    rulestest::setColumn(data, 1, {rulestest::id(3, 3), rulestest::id(4, 5)}, 1);
    rulestest::setFoundation(data, 0, 1, 1);
    // The hint list is worked out again here, because one test uses this layout without a relay
    // and reads the list straight away.
    data->hint();
}

// Makes the given level the newest unlocked one.
void unlockTo(int level) {
    // Passes the levels one after the other: a score of 1 marks a level as passed, and
    // checkUnlockLevel() then opens the next. From a fresh user unlockTo(20) passes levels 1 to
    // 19. If the level is already unlocked, the loop does not run.
    UserData* user = DataManager::currentUser();
    for (int i = user->getUnlockedLevelID(); i < level; ++i) {
        user->getLevel(i)->setScore(1);
        user->checkUnlockLevel();
    }
}

TEST(GameLayerBooking, FinalScoreGrowsWithTheRawScoreAndFallsWithTimeAndMoves) {
    // A raw score of 0 gives 0 whatever the time and moves, so there is no bonus for an empty game
    // and the result does not go below zero. With 100 raw points, the longest time on the clock
    // brings 1152 down to 148.
    struct Case { int raw, seconds, moves, score; } cases[] = {
        {100, 0, 0, 1152}, {500, 120, 100, 2669}, {0, 0, 0, 0}, {0, 3599, 500, 0}, {100, 3599, 0, 148},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameLayer::finalScore(c.raw, c.seconds, c.moves), c.score) << c.raw << " " << c.seconds << " " << c.moves;
}

TEST(GameLayerBooking, ACoinBonusOfFifteenGrowsOneEveryTwentyLevelsToThirty) {
    // The bonus is 15 plus the level divided by 20 without remainder, at most 30: level 19 gives
    // 15 + 0, level 299 gives 15 + 14 = 29, and level 1500 would give 90 but stays at 30.
    struct Case { int level, coins; } cases[] = {{1, 15}, {19, 15}, {20, 16}, {40, 17}, {299, 29}, {300, 30}, {1500, 30}};
    for (const auto& c : cases) EXPECT_EQ(GameLayer::winCoins(c.level), c.coins) << c.level;
}

class GameLayerTest : public GameScreenTest {};

// No frame runs between win() and the checks on the user data, so everything must be booked inside
// the call and not when the dialog closes.
TEST_F(GameLayerTest, AWinBooksScoreCoinsUnlockAndStatisticsOnceAndShowsThem) {
    GameLayer* screen = startLevel(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(shot("GameLayer_en_phone"), "");
    GameData* game = screen->getGameData();
    // With no time and no moves counted, 100 raw points become the 1152 of the first booking case.
    game->updateScore(100);
    // As the table's fly-out leaves it when it reports the win.
    game->getTable()->setGameStatus(kGameStatusWon);
    screen->win();
    UserData* user = player();
    EXPECT_EQ(user->getLevel(1)->getScore(), 1152);
    // The level's score has to be on disk already at this point, so leaving the app during the win
    // dialog does not lose it.
    EXPECT_TRUE(testsupport::fileExists(engine::FileUtils::getInstance()->getWritablePath() + "userlevels1.bin"));
    EXPECT_EQ(user->getCoins(), 15);
    EXPECT_EQ(user->getUnlockedLevelID(), 2);
    EXPECT_EQ(user->getWinLevelID(), 1);
    AchievementData* stats = user->getAchievementData();
    EXPECT_EQ(stats->getWinCount(), 1);
    EXPECT_EQ(stats->getTmpWinStreak(), 1);
    EXPECT_EQ(stats->getBestWinStreak(), 1);
    EXPECT_EQ(stats->getBestScore(), 1152);
    EXPECT_EQ(stats->getLoseCount(), 0);
    EXPECT_FALSE(screen->isTimeRunning());
    WinLayer* win = openAlert<WinLayer>(screen);
    ASSERT_NE(win, nullptr);

    // A second fly-out's end, or an offer after it, books and shows nothing more.
    screen->win();
    screen->winAuto();
    EXPECT_EQ(user->getCoins(), 15);
    EXPECT_EQ(stats->getWinCount(), 1);
    // The same pointer shows that the open dialog was neither replaced nor covered by a second
    // one.
    EXPECT_EQ(openAlert<WinLayer>(screen), win);
    seconds(1.0f);
    EXPECT_NE(shot("GameLayer_win_en_phone"), "");

    // Continue goes to the hall once and books nothing.
    win->onClickWinButton();
    // The second press arrives before the change of scene is over and must not start another one.
    win->onClickWinButton();
    seconds(0.6f);
    EXPECT_EQ(m_hallScenes, 1);
    EXPECT_EQ(stats->getWinCount(), 1);
    // Leaving a game that is already won must not count as giving it up.
    EXPECT_EQ(stats->getLoseCount(), 0);
}

TEST_F(GameLayerTest, CoinsPayTheNewestLevelAndAnOlderUnpassedOneButNotAPassedOne) {
    // Cases run in order on one user. Winning level 20 unlocks 21, which is the state the next two
    // expect. Coins follow the level won: 15 + 20 / 20 = 16 for the newest, and 15 + 0 for level
    // 13.
    struct Case { const char* name; int unlocked, level; bool passedBefore; int coins; bool newRecord; } cases[] = {
        {"newest 20", 20, 20, false, 16, true},
        {"older passed", 21, 12, true, 0, false},
        {"older unpassed", 21, 13, false, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlockTo(c.unlocked);
        // unlockTo() left a score on every level below the newest, so an older level counts as
        // unpassed only after its score is set back to 0.
        if (!c.passedBefore) player()->getLevel(c.level)->setScore(0);
        // Coins and unlocked level carry over from case to case, so both are noted before the win
        // and compared as differences.
        int before = player()->getCoins();
        int unlocked = player()->getUnlockedLevelID();
        GameLayer* screen = startLevel(c.level, false);
        // A lower score than the first win still replaces the stored one.
        screen->getGameData()->updateScore(c.newRecord ? 100 : 1);
        screen->win();
        EXPECT_EQ(player()->getCoins() - before, c.coins);
        EXPECT_EQ(player()->getLevel(c.level)->getScore(), GameLayer::finalScore(c.newRecord ? 100 : 1, 0, 0));
        // Only a win on the newest level opens another; an older level leaves the limit where it
        // was.
        EXPECT_EQ(player()->getUnlockedLevelID(), c.level == unlocked ? unlocked + 1 : unlocked);
        // An empty scene takes the place of the finished screen, and two frames let it go before
        // the next case starts its own.
        director()->replaceScene(engine::Scene::create());
        frames(2);
    }
}

TEST_F(GameLayerTest, NewDealReplayAndHomeEachBookOneExitAndTheFirstPressOnly) {
    // The member pointers let all three ways out run through the same checks. A new deal and a
    // replay stay in the game and keep the loaded resources; only home goes to the hall.
    struct Case { const char* name; void (GameLayer::*press)(); bool keeps; int halls; } cases[] = {
        {"new deal", &GameLayer::onClickNewGameButton, true, 0},
        {"replay", &GameLayer::onClickReplayButton, true, 0},
        {"home", &GameLayer::onClickHomePageButton, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one loss and one step of the meter, so it needs a user without
        // history.
        DataManager::destroyInstance();
        testsupport::useFreshWritablePath();
        m_hallScenes = 0;
        GameLayer* screen = startLevel(15);
        // Each call adds one second, so the exit has 42 seconds to book into the total time.
        for (int i = 0; i < 42; ++i) screen->getGameData()->updateTime();
        // A streak above zero is needed to see that the exit breaks it.
        player()->getAchievementData()->setTmpWinStreak(4);
        (screen->*c.press)();
        (screen->*c.press)();
        // A third press, on a different button, must be ignored too. In the first two cases it
        // would otherwise add a second loss and lead to the hall.
        screen->onClickHomePageButton();
        AchievementData* stats = player()->getAchievementData();
        EXPECT_EQ(stats->getLoseCount(), 1);
        EXPECT_EQ(stats->getTmpWinStreak(), 0);
        EXPECT_EQ(stats->getTotalTime(), 42);
        // One exit from level 15 is worth 0.2; a larger value would mean that a repeated press was
        // booked.
        EXPECT_FLOAT_EQ(player()->getVideoData()->getInterstitialNum(), 0.2f);
        EXPECT_EQ(screen->isKeepResources(), c.keeps);
        seconds(0.6f);
        EXPECT_EQ(m_hallScenes, c.halls);
        if (c.keeps) {
            GameLayer* next = runningScreen();
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, screen);
            // The next game has its clock at 0, though the one before had reached 42 seconds.
            EXPECT_EQ(next->getGameData()->getGametop()->getTime(), 0);
        }
        director()->replaceScene(engine::Scene::create());
        frames(2);
    }
}

// The replay hands the same GameData object to the new screen, which is why the game pointer stays
// usable after the old screen has been left.
TEST_F(GameLayerTest, ReplayDealsTheSameCardsAgainAndMayOfferTheFreeVideoAgain) {
    GameLayer* screen = startLevel(3);
    GameData* game = screen->getGameData();
    std::vector<int> before;
    // Shape and number are packed into one value, such as 213 for shape 2 and number 13. Numbers
    // stay below 100, so two different cards cannot share a value.
    for (CardData* card : game->getTable()->getQueue()->getQueueColumns().at(6)->getCards(0))
        before.push_back(card->getShape() * 100 + card->getNum());
    player()->getVideoData()->setLoseWatchedInLevel(true);
    screen->onClickReplayButton();
    seconds(0.6f);
    GameLayer* next = runningScreen();
    ASSERT_NE(next, screen);
    EXPECT_EQ(next->getGameData(), game);
    EXPECT_FALSE(player()->getVideoData()->getLoseWatchedInLevel());
    // The column is compared only after the deal has ended and the table is ready for play.
    ASSERT_TRUE(untilPlaying(next));
    std::vector<int> after;
    for (CardData* card : game->getTable()->getQueue()->getQueueColumns().at(6)->getCards(0))
        after.push_back(card->getShape() * 100 + card->getNum());
    EXPECT_EQ(after, before);
}

TEST_F(GameLayerTest, TheClockWaitsForTheFirstTouchAndStopsAt5959) {
    GameLayer* screen = startLevel(2);
    seconds(3.0f);
    EXPECT_FALSE(screen->isTimeRunning());
    EXPECT_EQ(screen->getGameData()->getGametop()->getTime(), 0);
    // A touch beside the cards is enough: the clock starts with the first touch, not the first
    // move.
    tap(5, winSize().height / 2);
    EXPECT_TRUE(screen->isTimeRunning());
    // The extra 0.05 seconds put the check just behind the third tick, so rounding of the frame
    // times cannot make it miss.
    seconds(3.05f);
    EXPECT_EQ(screen->getGameData()->getGametop()->getTime(), 3);
    EXPECT_EQ(screen->getGameTopNode()->getTimeLabel()->getString(), "00:03");
    // Together with the 3 seconds already counted this would be 4003, past the limit of 3599,
    // where the clock has to stay.
    for (int i = 0; i < 4000; ++i) screen->getGameData()->updateTime();
    seconds(1.0f);
    EXPECT_EQ(screen->getGameTopNode()->getTimeLabel()->getString(), "59:59");
}

TEST_F(GameLayerTest, TheAutomaticHintComesOnThe30thIdleTickAndDialogsFreezeTheCount) {
    DataManager::sharedAppSettings()->setAutoHint(1);
    // The third number is the stock of hints. It is 1 so that the first automatic hint uses it up
    // and the second finds none.
    setProps(3, 3, 1, 10);
    GameLayer* screen = startLevel(2);
    ASSERT_FALSE(screen->getGameData()->getTable()->getHints().empty());
    // Starts the clock directly, without a touch, so the idle count begins at a known moment.
    screen->startTime();
    seconds(10.02f);
    EXPECT_EQ(screen->getIdleCount(), 10);
    screen->onClickPauseButton();
    seconds(5.0f);
    EXPECT_EQ(screen->getIdleCount(), 10) << "the pause stops the clock";
    openAlert<PauseLayer>(screen)->onClickCloseButton();
    seconds(0.5f);
    // A prop dialog leaves the clock running but the count still.
    screen->showPropLayer(kPropTypeMagic);
    seconds(5.0f);
    EXPECT_EQ(screen->getIdleCount(), 10);
    openAlert<PropLayer>(screen)->closeAction();
    seconds(0.5f);
    // From the close of the pause the clock ticks on whole seconds. The prop dialog covered ticks
    // 1 to 5, so ticks 6 to 24 add 19 to the 10 and make 29. The 24.95 seconds that have passed by
    // then end just before the 25th tick, which is the 30th idle one.
    seconds(19.0f - 0.05f);
    EXPECT_EQ(screen->getIdleCount(), 29);
    EXPECT_EQ(openAlert<HintLayer>(screen), nullptr);
    seconds(1.0f);
    ASSERT_NE(openAlert<HintLayer>(screen), nullptr) << "the 30th idle tick";
    EXPECT_EQ(player()->getPropData()->getHintCount(), 0) << "a hint prop spent at count 1";
    EXPECT_NE(shot("GameLayer_autohint_en_phone"), "");
    // The tap closes the hint and starts the idle count again.
    tap(5, 5);
    EXPECT_EQ(screen->getIdleCount(), 0);
    // With none left the hint shows for nothing.
    seconds(31.0f);
    EXPECT_NE(openAlert<HintLayer>(screen), nullptr);
    // The stock stays at 0 and must not turn negative when a hint is given for nothing.
    EXPECT_EQ(player()->getPropData()->getHintCount(), 0);
}

TEST_F(GameLayerTest, AMoveAnUndoAndClosingAnOverlayOrTheOutOfCardsDialogStartTheIdleCountAgain) {
    DataManager::sharedAppSettings()->setAutoHint(1);
    GameLayer* screen = startLevel(2);
    // The handlers are called directly, without an open overlay, so each case tests the reset
    // alone. An undo with no history changes nothing on the table but still shows that the player
    // is active.
    struct Case { const char* name; std::function<void()> reset; } cases[] = {
        {"move", [screen]() { screen->addMoves(); }},
        {"refused undo", [screen]() { screen->undo(); }},
        {"magic closed", [screen]() { screen->closeMagic(); }},
        {"shuffle closed", [screen]() { screen->closeShuffle(); }},
        {"hint closed", [screen]() { screen->closeHint(); }},
        {"out of cards closed", [screen]() { screen->onClickLoseCloseButton(); }},
    };
    for (const auto& c : cases) {
        // Each case counts from a clock started afresh.
        screen->stopTime();
        screen->startTime();
        // Three ticks have to be on the count first; a reset from 0 to 0 would prove nothing.
        seconds(3.02f);
        ASSERT_EQ(screen->getIdleCount(), 3) << c.name;
        c.reset();
        EXPECT_EQ(screen->getIdleCount(), 0) << c.name;
    }
}

TEST_F(GameLayerTest, OutsidePlayTheButtonsAndTheKeyDoNothing) {
    setProps(1, 1, 1, 1);
    // With false the test does not wait for the deal to end, so the presses fall into the time
    // before play.
    GameLayer* screen = startLevel(2, false);
    // Status 2 is the state of play that the buttons ask for. The test would be worthless if the
    // game had already reached it.
    ASSERT_NE(screen->getGameData()->getTable()->getGameStatus(), 2);
    screen->onClickMagicButton();
    screen->onClickShuffleButton();
    screen->onClickHintButton();
    screen->onClickUndoButton();
    screen->onClickPauseButton();
    screen->onClickSettingsButton();
    releaseKey();
    EXPECT_EQ(screen->getOpenAlert(), nullptr);
    EXPECT_FALSE(screen->isTimeRunning());
    // A press outside play must not use up a prop either.
    EXPECT_EQ(player()->getPropData()->getMagicCount(), 1);
}

TEST_F(GameLayerTest, TheBackKeyOpensThePauseOnceAndThenReachesIt) {
    GameLayer* screen = startLevel(2);
    screen->startTime();
    releaseKey();
    PauseLayer* pause = openAlert<PauseLayer>(screen);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(screen->isTimeRunning());
    // Two quick presses: the second lands while the pause still shows and does nothing.
    releaseKey();
    // The pause must be fully shown before it accepts the back key.
    seconds(0.6f);
    EXPECT_EQ(openAlert<PauseLayer>(screen), pause);
    EXPECT_NE(shot("GameLayer_pause_en_phone"), "");
    releaseKey();
    // This second press meets a pause that is already closing. It must neither stop the clock
    // again nor open a new pause.
    releaseKey();
    EXPECT_TRUE(screen->isTimeRunning());
    seconds(0.5f);
    EXPECT_EQ(screen->getOpenAlert(), nullptr);
    EXPECT_TRUE(screen->isTimeRunning());
}

TEST_F(GameLayerTest, EachPropIsSpentOnlyWhenTheTableActedAndACountOfZeroOpensItsDialog) {
    // One of each prop, so a prop that was spent shows as 0 and one that was not as 1.
    setProps(1, 1, 1, 1);
    GameLayer* screen = startLevel(2);
    TableLayer* table = screen->getTableLayer();
    // Undo with no history is refused and costs nothing.
    screen->onClickUndoButton();
    EXPECT_EQ(player()->getPropData()->getUndoCount(), 1);
    EXPECT_EQ(screen->getGameData()->getGametop()->getMoves(), 0);
    // A move, then an undo that is taken: one more move is counted.
    HintData* first = screen->getGameData()->getTable()->getHints().at(0);
    engine::Vec2 from = cardPoint(table, first->getPreCardType(), first->getPreCardColumn(), first->getPreCardIndex());
    // The first hint may ask for a card from the stock, heap column 1, which is touched at its own
    // point.
    if (first->getPreCardType() == kCardTypeHeap && first->getPreCardColumn() == 1) from = stockPoint(table);
    tap(from.x, from.y);
    seconds(1.5f);
    int moves = screen->getGameData()->getGametop()->getMoves();
    ASSERT_EQ(moves, 1);
    screen->onClickUndoButton();
    seconds(1.5f);
    EXPECT_EQ(player()->getPropData()->getUndoCount(), 0);
    // An undo counts as a move of its own and does not take the earlier one back: 1 + 1 = 2.
    EXPECT_EQ(screen->getGameData()->getGametop()->getMoves(), 2);
    // The badge has to follow the stock as soon as the prop is spent.
    EXPECT_EQ(screen->getGameBottomNode()->getUndoButton()->getNormalCountLabel()->getString(), "0");
    // The hint button shows every hint and spends one.
    screen->onClickHintButton();
    EXPECT_NE(openAlert<HintLayer>(screen), nullptr);
    EXPECT_EQ(player()->getPropData()->getHintCount(), 0);
    tap(5, 5);
    seconds(0.5f);
    // Counts of zero open the purchase dialog of the type instead.
    screen->onClickUndoButton();
    PropLayer* dialog = openAlert<PropLayer>(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPropType(), kPropTypeUndo);
}

TEST_F(GameLayerTest, MagicAndShuffleAreSpentOnlyWhenTheyMovedSomething) {
    using rulestest::id;
    // Each case lays a table, presses a button and says whether the prop can do something there.
    // Both kinds of result open the overlay, but only a real change costs a prop.
    struct Case {
        const char* name;
        std::function<void(TableData*)> lay;
        void (GameLayer::*press)();
        PropType type;
        bool moves;
    } cases[] = {
        {"magic with a move",
         [](TableData* data) {
             // Two hidden cards lie under the four, the lowest an ace. With the foundations empty,
             // an ace can go home once it is freed, so magic has work here.
             rulestest::setColumn(data, 0, {id(3, 1), id(2, 9), id(1, 4)}, 2);
             rulestest::setColumn(data, 1, {id(3, 3), id(4, 13)}, 1);
         },
         &GameLayer::onClickMagicButton, kPropTypeMagic, true},
        {"magic without", [](TableData* data) { layNoHint(data); }, &GameLayer::onClickMagicButton, kPropTypeMagic,
         false},
        {"shuffle of hidden cards",
         [](TableData* data) {
             // Five hidden cards here and three in the other column give the shuffle eight to mix.
             // The case with a single open nine has none.
             rulestest::setColumn(data, 3, {id(1, 2), id(1, 3), id(1, 4), id(1, 5), id(1, 6), id(1, 7)}, 5);
             rulestest::setColumn(data, 1, {id(2, 2), id(2, 3), id(2, 4), id(2, 5)}, 3);
         },
         &GameLayer::onClickShuffleButton, kPropTypeShuffle, true},
        {"shuffle with nothing hidden", [](TableData* data) { rulestest::setColumn(data, 0, {id(2, 9)}, 0); },
         &GameLayer::onClickShuffleButton, kPropTypeShuffle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setProps(1, 1, 1, 1);
        GameLayer* screen = startLevel(2);
        TableData* data = screen->getTableLayer()->getTableData();
        // The order matters: the table is cleared, then filled, then shown. Only after relay() do
        // the cards on the screen match the data the button works on.
        clearTable(data);
        c.lay(data);
        relay(screen->getTableLayer());
        (screen->*c.press)();
        auto* overlay = screen->getOpenAlert();
        ASSERT_NE(overlay, nullptr);
        // The two overlays have no common message query here, so the prop type decides the cast.
        // Message mode means that the overlay only tells the player nothing could be done.
        bool message = c.type == kPropTypeMagic ? dynamic_cast<MagicLayer*>(overlay)->isMessageMode()
                                                : dynamic_cast<ShuffleLayer*>(overlay)->isMessageMode();
        EXPECT_EQ(message, !c.moves);
        EXPECT_EQ(player()->getPropData()->getCountByType(c.type), c.moves ? 0 : 1);
        seconds(0.6f);
        if (c.type == kPropTypeShuffle && !c.moves) {
            EXPECT_NE(shot("ShuffleLayer_message_en_phone"), "");
        }
        // Both overlays, with or without an effect, have to close by themselves in this time.
        seconds(4.5f);
        EXPECT_EQ(screen->getOpenAlert(), nullptr);
        director()->replaceScene(engine::Scene::create());
        frames(2);
    }
}

TEST_F(GameLayerTest, TheHintButtonWithNoMoveOpensTheBannerThenTheDialogAndSpendsNothing) {
    setProps(1, 1, 1, 1);
    GameLayer* screen = startLevel(2);
    TableData* model = screen->getGameData()->getTable();
    // Only the data is changed and no relay follows: the hint button decides from the hint list,
    // which layNoHint() has renewed.
    layNoHint(model);
    ASSERT_TRUE(model->getHints().empty());
    screen->onClickHintButton();
    LoseLayer* banner = openAlert<LoseLayer>(screen);
    ASSERT_NE(banner, nullptr);
    // Type 1 is the banner and type 2 the dialog with buttons. The banner gives way to the dialog
    // without a touch, so the open alert has to be fetched anew each time.
    EXPECT_EQ(banner->getType(), 1);
    EXPECT_EQ(player()->getPropData()->getHintCount(), 1);
    seconds(0.6f);
    EXPECT_NE(shot("LoseLayer_banner_en_phone"), "");
    seconds(0.6f);
    LoseLayer* dialog = openAlert<LoseLayer>(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), 2);
    seconds(0.5f);
    EXPECT_NE(shot("LoseLayer_dialog_en_phone"), "");
    // The automatic hint stays quiet while no move is left.
    DataManager::sharedAppSettings()->setAutoHint(1);
    dialog->onClickCloseButton();
    seconds(0.5f);
    ASSERT_TRUE(model->getHints().empty());
    // Longer than the 30 idle ticks that would bring an automatic hint. Without a move neither a
    // hint nor the dialog may appear, and the prop stays unspent.
    seconds(35.0f);
    EXPECT_EQ(openAlert<LoseLayer>(screen), nullptr);
    EXPECT_EQ(player()->getPropData()->getHintCount(), 1);
}

TEST_F(GameLayerTest, SettingsComeFromTheirSeamAndALanguageChangeRefreshesTheBars) {
    GameLayer* screen = startLevel(2);
    engine::LogCapture log;
    screen->onClickSettingsButton();
    // Without a factory the button leaves a line in the log and opens nothing, instead of failing.
    EXPECT_TRUE(log.contains("no settings dialog factory"));
    EXPECT_EQ(screen->getOpenAlert(), nullptr);
    std::function<void()> leftHand, language;
    // Stands in for the settings dialog: it keeps the two callbacks the screen hands over, so the
    // test can fire them as the dialog would, and returns a plain alert.
    GameScreenSeams::setSettingsFactory([&](const std::function<void()>& l, const std::function<void()>& g) {
        leftHand = l;
        language = g;
        return engine::createAutoreleased<quillo2d::QLAlertBase>();
    });
    screen->onClickSettingsButton();
    EXPECT_NE(screen->getOpenAlert(), nullptr);
    setLanguage(quillo2d::kQLLanguageSimpleChinese);
    // setLanguage() comes first, because the callback makes the bars build their titles from the
    // language that is set at that moment.
    language();
    EXPECT_EQ(screen->getGameTopNode()->getScoreTitle()->getString(), "分数");
    leftHand();
    // The seam is static and its function refers to local variables of this test, so it must be
    // removed before they go out of scope.
    GameScreenSeams::setSettingsFactory(nullptr);
    screen->getOpenAlert()->removeFromParent();
    frames(1);
    EXPECT_NE(shot("GameLayer_zh_phone"), "");
}

TEST_F(GameLayerTest, AMissingConfigurationLoadsForAPlaceholderOfTheLevel) {
    // Every level now comes back without a configuration, which forces the loader onto its
    // placeholder.
    Level::setLevelCfgLoader([](int) { return nullptr; });
    engine::LogCapture log;
    GameLayer* screen = startLevel(9, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.contains("level 9 has no configuration"));
    LevelCfg* loaded = GameResLoader::sharedInstance()->getLevelCfg();
    ASSERT_NE(loaded, nullptr);
    // The placeholder carries the ID of the requested level, so code that asks the configuration
    // for its level still gets 9.
    EXPECT_EQ(loaded->getLevelID(), 9);
}

// Runs the same fixture with the size of a tablet. It is a class of its own because the device is
// chosen in the constructor, before SetUp.
class GameLayerTabletTest : public GameScreenTest {
protected:
    GameLayerTabletTest() : GameScreenTest(screentest::Device::Tablet) {}
};

TEST_F(GameLayerTabletTest, TheScreenAfterTheDealOnATablet) {
    GameLayer* screen = startLevel(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(shot("GameLayer_en_tablet"), "");
    screen->getGameData()->updateScore(340);
    screen->win();
    // The win dialog needs time to open fully before the picture is taken.
    seconds(1.0f);
    EXPECT_NE(shot("GameLayer_win_en_tablet"), "");
}

} // namespace
