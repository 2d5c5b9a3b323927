/*
 * Checks how a table gets its cards: the easiness chosen for a level, the seven opening cards, the
 * repeated tries of `initValidTable`, the play-out that judges a deal, and the return to the
 * starting piles. Most tests seed the shared random generator, build a table and let it generate,
 * then ask `checkInvariants` for a verdict, where an empty string means that nothing is wrong. The
 * generator, the log sink and the number of cards per stock turn are shared by the whole process,
 * so a test that depends on one of them has to set it before the table is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "app/records/LevelCfg.h"

using namespace rulestest;

namespace {

// The turn count is set to 1 before and after each test, so a test that deals three per turn
// cannot affect the next one. The pool member keeps the objects made by `create` alive for the
// whole test.
class Deal : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::setLogSink({});
        setHeapTurnCount(1);
    }
    void TearDown() override {
        setHeapTurnCount(1);
        engine::setLogSink(m_previous);
    }
    engine::AutoreleasePool m_pool;
    engine::LogSink m_previous;
};

// Two cards pair when one could be laid on the other in a column: opposite colours and
// neighbouring ranks, in either order.
bool isPair(const CardData* a, const CardData* b) {
    return a->isOtherColour(b) && (a->getNum() - b->getNum() == 1 || b->getNum() - a->getNum() == 1);
}

bool holdsPair(const std::vector<CardData*>& cards) {
    for (size_t a = 0; a < cards.size(); ++a) {
        for (size_t b = a + 1; b < cards.size(); ++b) {
            if (isPair(cards[a], cards[b])) return true;
        }
    }
    return false;
}

} // namespace

// The sets are compared for equality, so a value that never turns up fails just like one that does
// not belong. 200 draws per level give each of at most three values ample chance to appear, and
// the fixed seed makes the outcome repeatable.
TEST_F(Deal, EasinessByLevelBand) {
    struct Case { int level; std::set<int> values; } cases[] = {
        {-5, {100}}, {0, {100}}, {20, {100}}, {21, {100, 90}}, {30, {100, 90}}, {31, {100, 90, 80}},
        {45, {90, 80}}, {60, {90, 80, 70}}, {61, {80, 70}}, {100, {80, 70, 60}}, {101, {70, 60}},
        {200, {70, 60, 50}}, {201, {60, 50}}, {300, {60, 50}}, {301, {50}}, {1500, {50}},
    };
    engine::reseedSharedRandomEngine(3);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(TableData::easyPercentForLevel(c.level));
        EXPECT_EQ(seen, c.values) << "level " << c.level;
    }
}

TEST_F(Deal, OpeningCardsHoldABuildablePairWheneverOneSwapCanMakeIt) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        TableData* table = TableData::create();
        table->getPool()->randomCards();
        const CardList& pool = table->getPool()->getCardList();
        // The end of the pool is its top, so indices 45 to 51 are the seven cards due to be dealt;
        // reversed, they stand in dealing order. They are copied now because `pool` refers to the
        // live list, which the deal changes.
        std::vector<CardData*> top(pool.begin() + 45, pool.end());
        std::reverse(top.begin(), top.end());
        // Whatever position the swap draws, a card pairing with two opening cards keeps one.
        bool swapAlwaysWorks = false;
        for (int p = 0; p < 45 && !swapAlwaysWorks; ++p) {
            int partners = 0;
            for (CardData* card : top) partners += isPair(pool[p], card) ? 1 : 0;
            // The swap puts one pool card in place of one opening card. With two partners among
            // the seven, at least one is still there whichever card is replaced.
            swapAlwaysWorks = partners >= 2;
        }
        // Copies the generator's state, so that comparing it afterwards shows whether the deal
        // drew a number.
        std::mt19937 before = engine::sharedRandomEngine();
        CardList dealt = table->popCardsDeal();
        ASSERT_EQ(dealt.size(), 7u) << seed;
        EXPECT_EQ(table->getPool()->getCount(), 45) << seed;
        std::vector<CardData*> cards(dealt.begin(), dealt.end());
        if (holdsPair(top)) {
            EXPECT_EQ(cards, top) << "top seven kept, top first, seed " << seed;
            EXPECT_TRUE(before == engine::sharedRandomEngine()) << "no draw, seed " << seed;
        }
        if (holdsPair(top) || swapAlwaysWorks) {
            EXPECT_TRUE(holdsPair(cards)) << seed;
        }
        // Seven distinct identities show that the swap exchanged two cards and did not copy one.
        std::set<int> ids;
        for (CardData* card : cards) ids.insert(card->getCardID());
        EXPECT_EQ(ids.size(), 7u) << seed;
    }
    TableData* partial = TableData::create();
    // A pool of exactly seven cards deals nothing.
    setPool(partial, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(partial->popCardsDeal().empty());
    partial->getQueue()->setDealCards(makeCards({1, 2, 3}, false));
    EXPECT_TRUE(partial->getQueue()->getColumn(0)->getTopCard()->isBlank()) << "only seven cards are dealt";
}

// Covers easy and hard draws with one and three cards per turn. `setEasyPercent` comes after
// creation, so it replaces the easiness the table took from its level, and before
// `initValidTable`, which draws with it.
TEST_F(Deal, GeneratedDealsHoldEveryIdentityOnce) {
    struct Case { int easy; HeapTurnCount perTurn; } cases[] = {{100, 1}, {100, 3}, {70, 1}, {50, 1}, {50, 3}};
    for (const auto& c : cases) {
        setHeapTurnCount(c.perTurn);
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            engine::reseedSharedRandomEngine(seed * 7919u);
            LevelCfg* cfg = new LevelCfg(400);
            TableData* table = TableData::create(cfg);
            // Gives up the test's own reference from `new` once the table has been created with
            // the configuration.
            cfg->release();
            ASSERT_TRUE(table->isNeedValidTable());
            table->setEasyPercent(c.easy);
            int tries = table->initValidTable();
            // The answer is the number of the try that won, 1 to 100, or 101 when none did.
            EXPECT_GE(tries, 1);
            EXPECT_LE(tries, 101);
            EXPECT_FALSE(table->isNeedValidTable());
            EXPECT_EQ(checkInvariants(table, true), "") << "easy " << c.easy << " seed " << seed;
            for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
                EXPECT_TRUE(column->getTopCard()->getIsForward());
                EXPECT_FALSE(column->getTopCard()->isBlank());
            }
            EXPECT_TRUE(table->getMove()->getMoveColumns().empty());
            EXPECT_TRUE(table->getHeap()->getHeapLeft()->isEmpty());
        }
    }
}

TEST_F(Deal, NoWonTryDealsTheLastOneAndAnswers101) {
    // Every draw hard and one card per turn: a play-out is seldom won, so some seed loses all.
    bool found = false;
    for (uint32_t seed = 1; seed <= 40 && !found; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        TableData* table = TableData::create();
        // At easiness 0 a draw from 1 to 100 is always above the limit, so the helpful branches
        // are never taken.
        table->setEasyPercent(0);
        int tries = table->initValidTable();
        if (tries != 101) continue;
        found = true;
        // Even a deal that no play-out has won counts as generated and must hold a complete set of
        // cards.
        EXPECT_FALSE(table->isNeedValidTable());
        EXPECT_EQ(checkInvariants(table, true), "");
    }
    EXPECT_TRUE(found);
}

// The table keeps the easiness it was created with. The bound asks for more than half of ten
// seeds, so a single unlucky deal does not fail the test.
TEST_F(Deal, FirstTryWonAnswersOne) {
    int ones = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        TableData* table = TableData::create();
        if (table->initValidTable() == 1) ++ones;
    }
    EXPECT_GT(ones, 5) << "at easiness 100 nearly every first try wins";
}

TEST_F(Deal, ASecondGenerationNeverDealsAnIdentityTwice) {
    engine::reseedSharedRandomEngine(5);
    std::vector<int> ids;
    for (int i = 1; i <= 52; ++i) ids.push_back(i);
    // Index 30 held identity 31. It becomes a blank and 31 follows as the 53rd entry, so each
    // identity is still listed once, with one of them beyond the 52 places of the table.
    ids[30] = 0;
    ids.push_back(31);
    LevelCfg* cfg = new LevelCfg(9);
    for (int i : ids) cfg->getCardIDs()->add(quillo2d::QLNumber::create(i));
    TableData* table = TableData::create(cfg);
    cfg->release();
    EXPECT_EQ(table->getPool()->getCount(), 1) << "a stored stock blank waits in the pool";
    table->initValidTable();
    // The second run starts from a table that is already filled in. Its identities must have gone
    // back to the pool before they are drawn again, or the check below would find duplicates.
    table->initValidTable();
    EXPECT_EQ(checkInvariants(table, true), "");
}

TEST_F(Deal, PlayOutStopsWhenOnlyTheRecycleIsLeftAgain) {
    // Seven columns whose tops are all of one colour, a face-down card under each, and a stock
    // of cards that fit nowhere.
    TableData* table = TableData::create();
    clearTableau(table);
    // The exposed cards are ranks 13 down to 9 of suit 1 and 13 and 12 of suit 3, all one colour,
    // so none goes on another. The stock's 2 and 4 would need a 3 or a 5 of that colour, and no
    // ace is exposed to start a foundation. What remains is turning and recycling the stock.
    setColumn(table, 0, {id(2, 3), id(1, 13)}, 1);
    setColumn(table, 1, {id(2, 4), id(1, 12)}, 1);
    setColumn(table, 2, {id(2, 6), id(1, 11)}, 1);
    setColumn(table, 3, {id(2, 7), id(1, 10)}, 1);
    setColumn(table, 4, {id(2, 8), id(1, 9)}, 1);
    setColumn(table, 5, {id(4, 3), id(3, 13)}, 1);
    setColumn(table, 6, {id(4, 6), id(3, 12)}, 1);
    setStock(table, {id(2, 2), id(4, 4)});
    EXPECT_FALSE(table->cardVerification());
    EXPECT_TRUE(table->getLoseFlag());
    // The play-out has to notice that a pass through the stock changed nothing and stop after a
    // few steps.
    EXPECT_LT(table->getVerifyCount(), 10);

    TableData* won = TableData::create();
    clearTableau(won);
    // A single face-up 2 with no card hidden beneath it already counts as won, though it is not on
    // a foundation; the first check settles it.
    setColumn(won, 3, {id(1, 2)}, 0);
    EXPECT_TRUE(won->cardVerification());
    EXPECT_EQ(won->getVerifyCount(), 1);
}

TEST_F(Deal, ReplayRestoresThePilesWithTheIdentitiesDrawn) {
    engine::reseedSharedRandomEngine(77);
    TableData* table = TableData::create();
    table->setEasyPercent(60);
    table->initValidTable();
    table->heapTurn();
    table->hint();
    // Holds the card objects as they lie before the first move, including blanks that have no
    // identity yet.
    std::vector<std::vector<CardData*>> dealt;
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
        dealt.emplace_back(column->getCardList().begin(), column->getCardList().end());
    }
    // Stops at a win or a loss, so `hints[0]` is read only while the table is still in play.
    for (int move = 0; move < 40 && !table->checkWin() && !table->checkLose(); ++move) {
        HintList hints = table->getHints();
        playHint(table, hints[0]);
    }
    // Read after the moves, because cards exposed during play have received their identities by
    // then.
    std::vector<std::vector<int>> drawn;
    for (const auto& column : dealt) {
        drawn.emplace_back();
        for (CardData* card : column) drawn.back().push_back(card->getCardID());
    }
    int poolBefore = table->getPool()->getCount();
    table->backToOriginData();
    for (int c = 0; c < 7; ++c) {
        const CardList& cards = table->getQueue()->getColumn(c)->getCardList();
        ASSERT_EQ(cards.size(), dealt[c].size());
        for (size_t i = 0; i < cards.size(); ++i) {
            // The same objects must return to the same places and keep the identities drawn in
            // play; their faces are reset so that just the last card of each column is up.
            EXPECT_EQ(cards[i], dealt[c][i]);
            EXPECT_EQ(cards[i]->getCardID(), drawn[c][i]);
            EXPECT_EQ(cards[i]->getIsForward(), i + 1 == cards.size());
        }
    }
    // 28 cards lie in the columns, so 24 belong to the stock; the one turned at the start must be
    // back among them.
    EXPECT_EQ(table->getHeap()->getHeapRight()->getCount(), 24);
    // Identities drawn during play stay with their cards and do not return to the pool.
    EXPECT_EQ(table->getPool()->getCount(), poolBefore);
    EXPECT_EQ(checkInvariants(table, true), "");
}
