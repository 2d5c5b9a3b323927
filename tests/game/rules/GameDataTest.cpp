/*
 * Builds level configurations by hand and checks the game made from them: its counters, level,
 * configuration and dealt table. A game can start from a configuration, a level number or a Level
 * record, and the last two fetch their configuration through the loader set on Level. That loader
 * is static, so the tests that set one clear it before they end. Each test opens an
 * AutoreleasePool first, because configuredLevel autoreleases what it makes.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "app/records/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "game/rules/GameData.h"
#include "app/records/LevelCfg.h"

using namespace rulestest;

namespace {

// Hands the new reference to the current autorelease pool, so callers need an open pool and must
// not release the result themselves.
LevelCfg* configuredLevel(int level, const std::vector<int>& ids) {
    LevelCfg* cfg = new LevelCfg(level);
    cfg->autorelease();
    for (int i : ids) cfg->getCardIDs()->add(quillo2d::QLNumber::create(i));
    return cfg;
}

std::vector<int> deckInOrder() {
    std::vector<int> ids;
    for (int i = 1; i <= 52; ++i) ids.push_back(i);
    return ids;
}

} // namespace

TEST(GameData, CountersKeepTheirLimits) {
    engine::AutoreleasePool pool;
    GameData* game = GameData::create(configuredLevel(3, deckInOrder()));
    // 3 - 5 would be -2, but the score stops at 0, and the next call counts on from that 0.
    game->getGametop()->setScore(3);
    EXPECT_EQ(game->updateScore(-5), 0);
    EXPECT_EQ(game->updateScore(10), 10);
    // 3598 leaves room for one tick: the first update reaches 3599 and the second stays there.
    game->getGametop()->setTime(3598);
    EXPECT_EQ(game->updateTime(), 3599);
    EXPECT_EQ(game->updateTime(), 3599);
    EXPECT_EQ(game->addMoves(), 1);
    EXPECT_EQ(game->deleteMoves(), 0);
    EXPECT_EQ(game->deleteMoves(), 0);
    game->addMoves();
    game->addMoves();
    EXPECT_EQ(game->deleteMoves(), 1);

    game->getTable()->setGameStatus(kGameStatusPlaying);
    game->backToOriginData();
    EXPECT_EQ(game->getGametop()->getScore(), 0);
    EXPECT_EQ(game->getGametop()->getTime(), 0);
    EXPECT_EQ(game->getGametop()->getMoves(), 0);
    EXPECT_EQ(game->getTable()->getGameStatus(), kGameStatusNone);
}

TEST(GameData, MadeFromAConfigurationDealsItWithoutTheLoader) {
    engine::AutoreleasePool pool;
    int loaderCalls = 0;
    // Counts its calls and returns null, so a configuration found in the game can't have come from
    // here. It captures a local by reference and must not outlive the test.
    Level::setLevelCfgLoader([&loaderCalls](int) -> LevelCfg* {
        ++loaderCalls;
        return nullptr;
    });
    GameData* game = GameData::create(configuredLevel(12, deckInOrder()));
    EXPECT_EQ(game->getLevelID(), 12);
    EXPECT_EQ(game->getLevelCfg()->getLevelID(), 12);
    EXPECT_EQ(loaderCalls, 0);
    EXPECT_EQ(game->getTable()->getQueue()->getColumn(0)->getTopCard()->getCardID(), 1);
    EXPECT_FALSE(game->getTable()->isNeedValidTable());

    // A level number alone asks the loader; with none the table has no deal.
    GameData* bare = GameData::create(40);
    EXPECT_EQ(bare->getLevelID(), 40);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(bare->getLevelCfg(), nullptr);
    EXPECT_FALSE(bare->getTable()->isNeedValidTable());
    EXPECT_TRUE(bare->getTable()->getQueue()->getColumn(0)->getTopCard()->isBlank());

    // The cast picks an overload, since a bare nullptr fits both pointer types. A null
    // configuration falls back to level 1, while a null Level gives no game at all.
    GameData* defaulted = GameData::create(static_cast<LevelCfg*>(nullptr));
    EXPECT_EQ(defaulted->getLevelID(), 1);
    EXPECT_EQ(GameData::create(static_cast<Level*>(nullptr)), nullptr);
    Level::setLevelCfgLoader(nullptr);
}

TEST(GameData, LevelRecordKeepsTheLoadedConfiguration) {
    engine::AutoreleasePool pool;
    LevelCfg* stored = configuredLevel(25, {});
    int loaderCalls = 0;
    Level::setLevelCfgLoader([&](int level) -> LevelCfg* {
        ++loaderCalls;
        return level == 25 ? stored : nullptr;
    });
    Level* record = new Level(25);
    GameData* game = GameData::create(record);
    // Drops the test's own reference, so the checks below rely on what the game holds by itself.
    record->release();
    EXPECT_EQ(game->getLevelCfg(), stored);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_TRUE(game->getTable()->isNeedValidTable()) << "a short list asks for a generated deal";
    int easy = game->getTable()->getEasyPercent();
    EXPECT_TRUE(easy == 100 || easy == 90) << easy;
    Level::setLevelCfgLoader(nullptr);
}

TEST(ConfiguredDeal, LaysTableauStockAndPool) {
    engine::AutoreleasePool pool;
    engine::LogSink previous = engine::setLogSink({});
    std::vector<int> ids = deckInOrder();
    TableData* exact = TableData::create(configuredLevel(5, ids));
    EXPECT_EQ(exact->getPool()->getCount(), 0);
    // Column c takes c + 1 cards, so ids 1 to 28 fill the tableau and 28 ends column 6. The stock
    // runs from 29 up to 52 at its top.
    EXPECT_EQ(exact->getQueue()->getColumn(6)->getTopCard()->getCardID(), 28);
    EXPECT_TRUE(exact->getQueue()->getColumn(6)->getTopCard()->getIsForward());
    EXPECT_FALSE(exact->getQueue()->getColumn(6)->getCardList()[0]->getIsForward());
    EXPECT_EQ(exact->getHeap()->getHeapRight()->getCardList()[0]->getCardID(), 29);
    EXPECT_EQ(exact->getHeap()->getHeapRight()->getTopCard()->getCardID(), 52);
    EXPECT_EQ(exact->getEasyPercent(), 100);

    // Blank tops of columns 2 and 5 take the pool's top cards, leftmost first.
    ids[5] = 0;
    // Columns 0 to 2 use 1 + 2 + 3 entries, so entry 5 tops column 2; columns 0 to 5 use 21, so
    // entry 20 tops column 5.
    ids[20] = 0;
    // Entries past the 52nd form the pool with the last on top, so 40 goes out before 17.
    ids.push_back(17);
    ids.push_back(40);
    TableData* blanks = TableData::create(configuredLevel(5, ids));
    EXPECT_EQ(blanks->getQueue()->getColumn(2)->getTopCard()->getCardID(), 40);
    EXPECT_EQ(blanks->getQueue()->getColumn(5)->getTopCard()->getCardID(), 17);
    EXPECT_TRUE(blanks->getQueue()->getColumn(5)->getTopCard()->getIsForward());
    EXPECT_EQ(blanks->getPool()->getCount(), 0);

    // A top entry outside the deck counts as a blank top: it takes the pool card meant for it.
    ids[5] = 99;
    TableData* outside = TableData::create(configuredLevel(5, ids));
    EXPECT_EQ(outside->getQueue()->getColumn(2)->getTopCard()->getCardID(), 40);
    EXPECT_EQ(outside->getQueue()->getColumn(5)->getTopCard()->getCardID(), 17);
    EXPECT_TRUE(outside->getQueue()->getColumn(5)->getTopCard()->getIsForward());
    ids[5] = 0;

    // Without pool cards a blank top stays blank and face down.
    ids.resize(52);
    TableData* short_ = TableData::create(configuredLevel(5, ids));
    EXPECT_TRUE(short_->getQueue()->getColumn(2)->getTopCard()->isBlank());
    EXPECT_FALSE(short_->getQueue()->getColumn(2)->getTopCard()->getIsForward());

    // One id short of a full deal, so none of the list is laid: column 0 stays blank though the
    // first id is 1.
    ids.resize(51);
    TableData* generated = TableData::create(configuredLevel(5, ids));
    EXPECT_TRUE(generated->isNeedValidTable());
    EXPECT_TRUE(generated->getQueue()->getColumn(0)->getTopCard()->isBlank());
    engine::setLogSink(previous);
}
