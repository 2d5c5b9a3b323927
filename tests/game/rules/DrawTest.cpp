#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace rulestest;

namespace {

class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::setLogSink({});
        table = TableData::create();
        clearTableau(table);
    }
    void TearDown() override { engine::setLogSink(m_previous); }

    // The guard's verdict on the pool card of the given identity for the exposed position.
    bool guard(int cardId, int column, int index) {
        for (CardData* card : table->getPool()->getCardList()) {
            if (card->getCardID() == cardId) {
                return table->getQueue()->isValidPoolCard(card, table->getPool()->getCardList(), column, index);
            }
        }
        ADD_FAILURE() << "no pool card " << cardId;
        return false;
    }

    engine::AutoreleasePool m_pool;
    engine::LogSink m_previous;
    TableData* table = nullptr;
};

} // namespace

TEST_F(Draw, DealGuard) {
    // Column 0 holds four hidden blanks; the second from the top, at index 3, is being exposed
    // when the position is (0, 3).
    struct Case {
        const char* name;
        std::vector<int> pool;
        int candidate;
        int column, index;
        bool hiddenSix; // column 1 hides the 6 of suit 4
        bool accepted;
    } cases[] = {
        {"more identities than blank positions", {id(1, 5), id(1, 2), id(2, 6), id(4, 6), 9}, id(1, 5), 0, 3, false, true},
        {"stuck: a lower card and both next ranks of the other colour buried", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), 0, 3, false, false},
        {"one next rank free", {id(1, 5), id(1, 2), id(2, 6), id(3, 9)}, id(1, 5), 0, 3, false, true},
        {"no lower card of its suit buried", {id(1, 5), id(1, 7), id(2, 6), id(4, 6)}, id(1, 5), 0, 3, false, true},
        {"a hidden card with an identity counts as buried", {id(1, 5), id(1, 2), id(2, 6)}, id(1, 5), 0, 3, true, false},
        {"a king is never stuck", {id(1, 13), id(1, 2), id(2, 6), id(4, 6)}, id(1, 13), 0, 3, false, true},
        {"nothing left buried", {id(1, 5)}, id(1, 5), 0, 3, false, true},
        {"index 0 blocks nothing", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), 0, 0, false, false},
        {"the stock blocks nothing", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), -1, -1, false, false},
    };
    for (const auto& c : cases) {
        clearTableau(table);
        setColumn(table, 0, {0, 0, 0, 0}, 4);
        if (c.hiddenSix) setColumn(table, 1, {id(4, 6)}, 1);
        PoolData* pool = table->getPool();
        if (pool->getCount() > 0) pool->popAllCards();
        for (int i : c.pool) pool->setValidCards(makeCards({i}, false));
        EXPECT_EQ(guard(c.candidate, c.column, c.index), c.accepted) << c.name;
    }
}

TEST_F(Draw, FaceUpBlankBlocksButIsNeverStuck) {
    setColumn(table, 0, {0, 0, 0}, 3);
    setColumn(table, 1, {0, 0}, 1);
    setPool(table, {id(1, 5), id(1, 2), id(2, 6), id(4, 6)});
    EXPECT_TRUE(guard(id(1, 5), -1, -1));
    setColumn(table, 1, {0, 0}, 2);
    EXPECT_FALSE(guard(id(1, 5), -1, -1)) << "without the face-up blank nothing blocks";
}

TEST_F(Draw, EasinessBiasesTowardsPlayableCards) {
    // Column 1 ends in the 9 of suit 2: an 8 of suit 1 or 3 plays at once, the others do not.
    struct Case { int easy; bool playable; } cases[] = {{100, true}, {0, false}};
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::reseedSharedRandomEngine(seed);
            clearTableau(table);
            setColumn(table, 1, {40, id(2, 9)}, 1);
            setColumn(table, 3, {0, id(4, 12)}, 1);
            setPool(table, {id(2, 3), id(1, 8), id(4, 7), id(3, 8), id(2, 10), id(4, 5)});
            table->setEasyPercent(c.easy);
            CardList drawn = table->popCards(3, 0);
            ASSERT_EQ(drawn.size(), 1u);
            const CardData* card = drawn[0];
            bool playable = card->getNum() == 8 && card->getShape() % 2 == 1;
            EXPECT_EQ(playable, c.playable) << "easy " << c.easy << " seed " << seed << " drew " << card->getCardID();
            EXPECT_EQ(table->getPool()->getCount(), 5);
        }
    }
}

TEST_F(Draw, ColumnBeginFollowsTheEasinessRows) {
    struct Case { int easy; int r; int column; } cases[] = {
        {100, 10, 0}, {100, 11, 1}, {100, 50, 4}, {100, 76, 6}, {90, 40, 3}, {90, 41, 4}, {80, 5, 0},
        {80, 80, 5}, {70, 85, 5}, {70, 86, 6}, {60, 95, 5}, {60, 100, 6}, {75, 1, 0}, {110, 99, 0},
    };
    for (const auto& c : cases) {
        // Find a seed whose first draw U{1,100} is the wanted r.
        uint32_t seed = 0;
        for (uint32_t s = 1; s < 100000; ++s) {
            std::mt19937 probe(s);
            if (std::uniform_int_distribution<int>(1, 100)(probe) == c.r) {
                seed = s;
                break;
            }
        }
        ASSERT_NE(seed, 0u);
        engine::reseedSharedRandomEngine(seed);
        table->setEasyPercent(c.easy);
        EXPECT_EQ(table->getColumnBegin(), c.column) << "easy " << c.easy << " r " << c.r;
        std::mt19937 expected(seed);
        std::uniform_int_distribution<int>(1, 100)(expected);
        EXPECT_TRUE(expected == engine::sharedRandomEngine()) << "one draw only, easy " << c.easy;
    }
    engine::reseedSharedRandomEngine(9);
    table->setEasyPercent(50);
    std::mt19937 expected(9);
    std::uniform_int_distribution<int>(1, 100)(expected);
    int column = std::uniform_int_distribution<int>(0, 6)(expected);
    EXPECT_EQ(table->getColumnBegin(), column);
    EXPECT_TRUE(expected == engine::sharedRandomEngine()) << "easiness 50 draws the column as well";
}

TEST_F(Draw, StockDrawsNeedEnoughPoolCards) {
    setPool(table, {1, 2});
    EXPECT_TRUE(table->popCardsHeap(3).empty());
    EXPECT_TRUE(table->popCardsHeap(0).empty());
    EXPECT_EQ(table->getPool()->getCount(), 2);
    EXPECT_EQ(table->popCardsHeap(2).size(), 2u);
    EXPECT_EQ(table->getPool()->getCount(), 0);
    EXPECT_TRUE(table->popCards(0, 0).empty()) << "an empty pool leaves the card blank";
}
