/*
 * Checks the table's two props, the magic move and the shuffle, on small hand-laid positions. The
 * fixture creates a table and empties its tableau and stock, and a test then lays the columns,
 * waste and pool it needs. It calls getMagics or getShuffle and compares the returned hint records
 * with the piles they describe. The move history ties the tests together: recordAMove puts an
 * entry into it, a magic move must empty it, and a prop that finds nothing to do must leave it
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace rulestest;

namespace {

class Props : public ::testing::Test {
protected:
    // The seed is set before the table is created, so whatever is drawn at random from there on
    // repeats from run to run. The old sink is kept because TearDown has to put it back for the
    // tests that follow.
    void SetUp() override {
        m_previous = engine::setLogSink({});
        engine::reseedSharedRandomEngine(31);
        table = TableData::create();
        clearTableau(table);
        setStock(table, {});
    }
    void TearDown() override { engine::setLogSink(m_previous); }

    // A history to see the props empty it.
    void recordAMove() {
        // With the stock empty its top index is count - 1 = -1, and a click there records a
        // recycle even when the waste is empty too. A failed ASSERT below leaves only this helper,
        // not the calling test.
        table->clickBegin(kCardTypeHeap, kHeapColumnRight, -1);
        table->clickEnd();
        ASSERT_FALSE(table->getMove()->getMoveColumns().empty());
    }

    engine::AutoreleasePool m_pool;
    engine::LogSink m_previous;
    TableData* table = nullptr;
};

} // namespace

TEST_F(Props, MagicGivesAHiddenBlankThePoolsFirstFittingCard) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        clearTableau(table);
        setColumn(table, 0, {0, 0, id(2, 9)}, 2);
        // Column 3 is left out and so stays empty after clearTableau, which gives the king id(4,
        // 13) a place to land at index 0.
        for (int c : {1, 2, 4, 5, 6}) setColumn(table, c, {id(1, c + 1)}, 0);
        setPool(table, {id(2, 2), id(4, 13)});
        recordAMove();
        HintList result = table->getMagics();
        ASSERT_EQ(result.size(), 1u);
        HintData* record = result[0];
        CardData* moved = record->getCards()[0];
        EXPECT_EQ(moved->getCardID(), id(4, 13));
        EXPECT_TRUE(moved->getIsForward());
        EXPECT_EQ(record->getPreCardColumn(), 0);
        // Both blanks of column 0 qualify, so either index is accepted; whichever leaves, the
        // column drops from three cards to two.
        EXPECT_TRUE(record->getPreCardIndex() == 0 || record->getPreCardIndex() == 1);
        EXPECT_EQ(record->getLateCardType(), kCardTypeQueue);
        EXPECT_EQ(record->getLateCardColumn(), 3);
        EXPECT_EQ(record->getLateCardIndex(), 0);
        EXPECT_EQ(table->getQueue()->getColumn(3)->getTopCard(), moved);
        EXPECT_EQ(table->getQueue()->getColumn(0)->getCount(), 2);
        EXPECT_EQ(idsOf(table->getPool()->getCards()), (std::vector<int>{id(2, 2)}));
        EXPECT_TRUE(table->getMove()->getMoveColumns().empty());
    }
}

TEST_F(Props, MagicFromTheDestinationColumnLandsOneLower) {
    // The blank lies at index 0 and the 9 at 1. Taking the blank out lets the 9 slide down to 0,
    // so the 8 lands at 1, not at 2 as the count before the move would give.
    setColumn(table, 0, {0, id(2, 9)}, 1);
    for (int c = 1; c < 7; ++c) setColumn(table, c, {id(3, c + 1)}, 0);
    setPool(table, {id(1, 8)});
    HintList result = table->getMagics();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->getLateCardIndex(), 1);
    EXPECT_EQ(idsOf(table->getQueue()->getCards(0, 0)), (std::vector<int>{id(2, 9), id(1, 8)}));
}

TEST_F(Props, MagicOrderPoolBeforeHiddenAndColumnsBeforeFoundations) {
    struct Case { const char* name; bool blank; int wantCard; CardType wantType; int poolLeft; } cases[] = {
        {"no hidden blank: the pool is not drawn", false, id(1, 8), kCardTypeQueue, 1},
        {"a hidden blank: the pool card wins", true, id(3, 8), kCardTypeQueue, 0},
    };
    for (const auto& c : cases) {
        clearTableau(table);
        setColumn(table, 0, {id(1, 1), id(4, 3)}, 1);      // a hidden ace fits a foundation
        setColumn(table, 1, {id(1, 8), id(4, 12)}, 1);     // a hidden 8 fits column 2
        setColumn(table, 2, {id(2, 9)}, 0);
        // With blank set, column 3 hides a 0 and the pool's id(3, 8) takes the 9 in column 2.
        // Without it the pool keeps its one card and the hidden id(1, 8) goes there instead.
        for (int col = 3; col < 7; ++col) setColumn(table, col, {c.blank && col == 3 ? 0 : id(2, col + 1), id(3, col + 1)}, 1);
        setPool(table, {id(3, 8)});
        HintList result = table->getMagics();
        ASSERT_EQ(result.size(), 1u) << c.name;
        EXPECT_EQ(result[0]->getCards()[0]->getCardID(), c.wantCard) << c.name;
        EXPECT_EQ(result[0]->getLateCardType(), c.wantType) << c.name;
        EXPECT_EQ(result[0]->getLateCardColumn(), 2) << c.name;
        EXPECT_EQ(table->getPool()->getCount(), c.poolLeft) << c.name;
    }

    clearTableau(table);
    setColumn(table, 0, {id(1, 1), id(4, 3)}, 1);
    setPool(table, {});
    HintList toFoundation = table->getMagics();
    ASSERT_EQ(toFoundation.size(), 1u);
    EXPECT_EQ(toFoundation[0]->getLateCardType(), kCardTypeCollect);
    EXPECT_EQ(table->getCollect()->getColumn(0)->getTopCard()->getCardID(), id(1, 1));

    clearTableau(table);
    setColumn(table, 0, {id(4, 3)}, 0);
    recordAMove();
    EXPECT_TRUE(table->getMagics().empty());
    EXPECT_FALSE(table->getMove()->getMoveColumns().empty()) << "nothing happened, nothing is forgotten";
}

TEST_F(Props, ShuffleWithNothingToShuffleChangesNothing) {
    setColumn(table, 0, {id(2, 9), id(1, 8)}, 0);
    setWaste(table, {id(3, 3)});
    // The waste card does not stay put: the stock is empty, so this click recycles it, and id(3,
    // 3) lies face down in the stock when the shuffle runs.
    recordAMove();
    HintList before, after;
    table->getShuffle(before, after);
    EXPECT_TRUE(before.empty());
    EXPECT_TRUE(after.empty());
    EXPECT_FALSE(table->getMove()->getMoveColumns().empty());
}

TEST_F(Props, ShuffleOfOneRecordDescribesThatCard) {
    // A lone face-up card takes part in the shuffle and, with no other position to trade with,
    // ends where it began.
    setColumn(table, 0, {id(1, 13)}, 0);
    CardData* king = table->getQueue()->getColumn(0)->getTopCard();
    HintList before, after;
    table->getShuffle(before, after);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(before[0]->getCards()[0], king) << "before shows a copy";
    EXPECT_EQ(before[0]->getCards()[0]->getCardID(), id(1, 13));
    EXPECT_EQ(after[0]->getCards()[0], king);
    EXPECT_EQ(table->getQueue()->getColumn(0)->getTopCard(), king);
    EXPECT_TRUE(king->getIsForward());
}

TEST_F(Props, ShufflePermutesPositionsAndDrawsForExposedBlanks) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        TableData* t = TableData::create();
        clearTableau(t);
        setColumn(t, 0, {id(3, 5)}, 0);                       // one face-up card: all of it shuffles
        setColumn(t, 1, {0, id(2, 9), id(1, 8)}, 1);          // two face-up: only the hidden card
        setStock(t, {0, 0, id(4, 4)});
        setWaste(t, {id(4, 7), 0});
        setPool(t, {id(1, 1), id(2, 2), id(3, 3), id(4, 5)});
        // Every identity but these lies elsewhere, so fill the rest of the deck into column 2.
        CardList rest;
        // Five known cards and four blanks are laid out already and four identities wait in the
        // pool, so 52 - 9 = 43 cards are created here.
        for (int i = 1; i <= 52; ++i) {
            static const std::vector<int> used = {id(3, 5), id(2, 9), id(1, 8), id(4, 4), id(4, 7),
                                                  id(1, 1), id(2, 2), id(3, 3), id(4, 5)};
            if (std::find(used.begin(), used.end(), i) == used.end()) rest.pushBack(CardData::create(i));
        }
        // 43 face-down cards under a face-up top keep the count at 52 with the four blanks.
        t->getQueue()->moveInCards(rest, 2, 0);
        t->getQueue()->getColumn(2)->getTopCard()->setIsForward(true);
        ASSERT_EQ(checkInvariants(t, false), "") << seed;

        HintList before, after;
        t->getShuffle(before, after);
        ASSERT_FALSE(after.empty()) << seed;
        EXPECT_EQ(before.size(), after.size()) << seed;
        EXPECT_EQ(checkInvariants(t, false), "") << seed;
        EXPECT_FALSE(t->getQueue()->getColumn(0)->getTopCard()->isBlank()) << seed;
        EXPECT_TRUE(t->getQueue()->getColumn(0)->getTopCard()->getIsForward()) << seed;
        for (const CardData* card : t->getHeap()->getHeapLeft()->getCardList()) EXPECT_FALSE(card->isBlank()) << seed;
        EXPECT_EQ(idsOf(t->getQueue()->getCards(1, 1)), (std::vector<int>{id(2, 9), id(1, 8)})) << "kept, seed " << seed;
        // allCards does not visit the pool, so this counts the blanks on the table. An identity
        // drawn takes one blank and one pool card away together, which keeps the two numbers
        // equal.
        int blanks = 0;
        for (CardData* card : allCards(t)) blanks += card->isBlank() ? 1 : 0;
        EXPECT_EQ(blanks, t->getPool()->getCount()) << seed;
    }
}
