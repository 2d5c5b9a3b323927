/*
 * Checks the table's piles one operation at a time: taking and adding cards, turning and recycling
 * the stock, the placing rules, the final fill of the foundations, the reset to the first deal,
 * the card pool and the move records. Card lists run from bottom to top, so the last id is the top
 * card. Blank cards have id 0 and get an identity when they are turned. Many cases also make a
 * request that does not fit and check that the piles stay as they were.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace rulestest;
using Ids = std::vector<int>;

namespace {
// The table's heap, with its stock and waste replaced.
HeapData* heapWith(TableData* table, std::initializer_list<int> stock, std::initializer_list<int> waste) {
    setStock(table, stock);
    setWaste(table, waste);
    return table->getHeap();
}
} // namespace

TEST(Piles, NewTableHoldsBlankFaceDownDeal) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    const QueueColumnList& columns = table->getQueue()->getQueueColumns();
    ASSERT_EQ(columns.size(), 7u);
    for (int c = 0; c < 7; ++c) {
        const CardList& cards = columns[c]->getCardList();
        EXPECT_EQ(cards.size(), static_cast<size_t>(c + 1));
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_TRUE(cards[i]->isBlank());
            EXPECT_FALSE(cards[i]->getIsForward());
            // The saved deal holds the same card objects, not copies, so an identity given to a
            // card during play is also seen in the saved deal.
            EXPECT_EQ(cards[i], columns[c]->getOriginCards()[i]);
        }
    }
    EXPECT_EQ(table->getHeap()->getHeapRight()->getCount(), 24);
    EXPECT_EQ(table->getHeap()->getHeapLeft()->getCount(), 0);
    for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) EXPECT_TRUE(f->isEmpty());
    EXPECT_EQ(table->getPool()->getCount(), 0);
    EXPECT_TRUE(table->getMove()->getMoveColumns().empty());
    EXPECT_TRUE(table->getRecycleHint()->isClear());
    EXPECT_EQ(table->getEasyPercent(), 100);
    EXPECT_EQ(table->getGameStatus(), 0);
}

TEST(Piles, CardOperationsAndTheirBounds) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    QueueData* queue = table->getQueue();
    setColumn(table, 0, {1, 2, 3, 4}, 0);
    // getCards reads from the index to the top and removes nothing. popCardsByCount removes cards
    // and returns the top one first, hence the reversed order.
    EXPECT_EQ(idsOf(queue->getCards(0, 1)), (Ids{2, 3, 4}));
    EXPECT_EQ(idsOf(queue->popCardsByCount(0, 3)), (Ids{4, 3, 2}));
    EXPECT_EQ(idsOf(queue->getCards(0, 0)), (Ids{1}));

    setColumn(table, 0, {1, 2, 3, 4}, 0);
    EXPECT_EQ(idsOf(queue->moveOutCards(0, 1)), (Ids{2, 3, 4}));
    EXPECT_EQ(idsOf(queue->getCards(0, 0)), (Ids{1}));

    setColumn(table, 0, {1, 2, 3, 4}, 0);
    EXPECT_EQ(idsOf(queue->popCardsByIndex(0, 2)), (Ids{4, 3}));

    // Requests outside the pile answer an empty list and change nothing.
    setColumn(table, 0, {1, 2, 3, 4}, 0);
    // The calls run while the array is built, so the count check after the loop covers them all.
    // Four cards end at index 3, so index 4 is already outside.
    struct Case { const char* name; CardList result; } cases[] = {
        {"getCards at count", queue->getCards(0, 4)},
        {"getCards negative", queue->getCards(0, -1)},
        {"pop more than count", queue->popCardsByCount(0, 5)},
        {"pop negative", queue->popCardsByCount(0, -2)},
        {"popByIndex at count", queue->popCardsByIndex(0, 4)},
        {"moveOut at count", queue->moveOutCards(0, 4)},
        {"column 7", queue->moveOutCards(7, 0)},
        {"column -1", queue->getCards(-1, 0)},
        {"foundation 4", table->getCollect()->moveOutCards(4, 0)},
        {"heap column 2", table->getHeap()->moveOutCards(2, 0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.result.empty()) << c.name;
    EXPECT_EQ(queue->getColumn(0)->getCount(), 4);

    CardList extra = makeCards({20}, true);
    // The index must equal the pile's count: with four cards, 3 would overlap and 5 would leave a
    // gap, so only 4 is accepted.
    queue->moveInCards(extra, 0, 3);
    queue->moveInCards(extra, 0, 5);
    queue->moveInCards(extra, 9, 0);
    EXPECT_EQ(queue->getColumn(0)->getCount(), 4);
    queue->moveInCards(extra, 0, 4);
    EXPECT_EQ(idsOf(queue->getCards(0, 4)), (Ids{20}));
}

TEST(Piles, StockTurnsOneOrThreeAndRecycles) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    HeapData* heap = heapWith(table, {1, 2, 3, 4, 5, 6}, {});
    EXPECT_EQ(idsOf(heap->turn(CardList(), 1)), (Ids{6}));
    EXPECT_EQ(idsOf(heap->getHeapLeft()->getCardList()), (Ids{6}));
    EXPECT_TRUE(heap->getHeapLeft()->getTopCard()->getIsForward());

    EXPECT_EQ(idsOf(heap->turn(CardList(), 3)), (Ids{5, 4, 3}));
    EXPECT_EQ(idsOf(heap->getHeapLeft()->getCardList()), (Ids{6, 5, 4, 3}));
    // Only two cards are left, so a turn of three gives two, and the next one gives none.
    EXPECT_EQ(idsOf(heap->turn(CardList(), 3)), (Ids{2, 1}));
    EXPECT_TRUE(heap->turn(CardList(), 3).empty());

    heap = heapWith(table, {}, {7, 8, 9});
    // The waste is turned over as a whole: its bottom card 7 ends on top of the stock, so the next
    // pass shows the cards in the same order.
    EXPECT_EQ(idsOf(heap->turnBack()), (Ids{9, 8, 7}));
    EXPECT_EQ(idsOf(heap->getHeapRight()->getCardList()), (Ids{9, 8, 7}));
    for (const CardData* card : heap->getHeapRight()->getCardList()) EXPECT_FALSE(card->getIsForward());
    EXPECT_EQ(idsOf(heap->undoTurnBack()), (Ids{7, 8, 9}));
    EXPECT_EQ(idsOf(heap->getHeapLeft()->getCardList()), (Ids{7, 8, 9}));

    // A recycle onto a stock that still holds cards would bury it: nothing moves.
    heap = heapWith(table, {1}, {7, 8});
    EXPECT_TRUE(heap->turnBack().empty());
    EXPECT_EQ(heap->getHeapLeft()->getCount(), 2);
}

TEST(Piles, StockTurnGivesBlanksTheirIdentitiesFromTheTopDown) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    HeapData* heap = heapWith(table, {1, 0, 5, 0}, {});
    // Counts the blanks among the cards about to be turned: the top three are 0, 5, 0 and need two
    // identities.
    EXPECT_EQ(heap->getPoolPopCardCount(3), 2);
    EXPECT_EQ(heap->getPoolPopCardCount(1), 1);
    // Blanks are filled in turning order: the top one gets 30, the 5 keeps its id, and the next
    // blank gets 31.
    EXPECT_EQ(idsOf(heap->turn(makeCards({30, 31}, false), 3)), (Ids{30, 5, 31}));
    EXPECT_EQ(idsOf(heap->getHeapRight()->getCardList()), (Ids{1}));

    // Undo puts back exactly the turned cards, face down, in their stock order.
    EXPECT_EQ(idsOf(heap->undoTurn(3, 1)), (Ids{31, 5, 30}));
    // 30 and 31 stay on the cards after the undo, so turning again needs no new identities.
    EXPECT_EQ(idsOf(heap->getHeapRight()->getCardList()), (Ids{1, 31, 5, 30}));
    EXPECT_TRUE(heap->getHeapLeft()->isEmpty());
    // A record that does not fit the piles moves nothing.
    EXPECT_TRUE(heap->undoTurn(3, 1).empty());
    EXPECT_EQ(heap->getHeapRight()->getCount(), 4);
}

TEST(Piles, TableauAndFoundationRules) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    clearTableau(table);
    setColumn(table, 1, {id(2, 9)}, 0);   // 9 of suit 2
    setColumn(table, 2, {id(1, 9)}, 0);   // 9 of suit 1
    setFoundation(table, 0, 3, 4);        // suit 3 up to 4
    QueueData* queue = table->getQueue();
    CollectData* collect = table->getCollect();
    // In these cases a tableau card goes on the next higher rank, with odd and even suits
    // alternating, so the 8 of suit 1 skips the 9 of suit 1. A foundation takes the next rank of
    // its own suit. -1 means no place.
    struct Case { const char* name; int card; bool queueFits; int column; bool collectFits; int foundation; } cases[] = {
        {"king to first empty column", id(4, 13), true, 0, false, -1},
        {"8 of suit 1 on 9 of suit 2", id(1, 8), true, 1, false, -1},
        {"8 of suit 2 on 9 of suit 1", id(2, 8), true, 2, false, -1},
        {"8 of suit 3 on 9 of suit 2", id(3, 8), true, 1, false, -1},
        {"5 of suit 3 on its foundation", id(3, 5), false, -1, true, 0},
        {"ace to first empty foundation", id(2, 1), false, -1, true, 1},
        {"6 of suit 3 skips a rank", id(3, 6), false, -1, false, -1},
        {"queen nowhere", id(1, 12), false, -1, false, -1},
    };
    for (const auto& c : cases) {
        CardList cards = makeCards({c.card}, true);
        // -5 is no column, so finding it unchanged shows that a refused card leaves the output
        // alone.
        int column = -5, index = -5;
        EXPECT_EQ(queue->autoMoveAI(cards, column, index), c.queueFits) << c.name;
        if (c.queueFits) {
            EXPECT_EQ(column, c.column) << c.name;
            EXPECT_EQ(index, queue->getColumn(c.column)->getCount()) << c.name;
        } else {
            EXPECT_EQ(column, -5) << c.name;
        }
        column = -5;
        EXPECT_EQ(collect->autoMoveAI(cards, column, index), c.collectFits) << c.name;
        if (c.collectFits) {
            EXPECT_EQ(column, c.foundation) << c.name;
        }
    }
    // The 5 of suit 3 would fit foundation 0 alone; with a second card in the list the foundations
    // refuse.
    CardList two = makeCards({id(3, 5), id(1, 4)}, true);
    int column = -1, index = -1;
    EXPECT_FALSE(collect->autoMoveAI(two, column, index));

    CardList lowerUp = makeCards({id(2, 9)}, true);
    CardList lowerDown = makeCards({id(2, 9)}, false);
    CardList upper = makeCards({id(1, 8)}, true);
    EXPECT_TRUE(QueueColumnData::isNextCardValid(lowerUp[0], upper[0]));
    EXPECT_FALSE(QueueColumnData::isNextCardValid(lowerDown[0], upper[0]));
    EXPECT_FALSE(QueueColumnData::isNextCardValid(upper[0], lowerUp[0]));
}

TEST(Piles, WinFillAssignsSuitsToEmptyFoundationsInOrder) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    // Suit 3 is begun on foundation 1 and suit 1 is complete on foundation 3, so suits 2 and 4
    // must take the empty ones, 0 and 2.
    setFoundation(table, 0, 1, 0);
    setFoundation(table, 1, 3, 2);
    setFoundation(table, 3, 1, 13);
    CardList rest;
    // Collects the 37 cards not yet on a foundation (13 + 11 + 13), each suit from high to low, so
    // the fill can't count on rising order.
    for (int s = 1; s <= 4; ++s) {
        for (int n = 13; n >= 1; --n) {
            if (s == 3 && n <= 2) continue;
            if (s == 1) continue;
            rest.pushBack(CardData::create(id(s, n)));
        }
    }
    std::vector<CardNum> firstNums(4, 0);
    std::vector<int> targets(4, -1);
    // Both vectors are indexed by suit minus one. firstNums gets the first rank added: 3 for suit
    // 3, and 0 for suit 1, which needs no card. targets gets the foundation: 3 for suit 1, 0 for
    // suit 2.
    table->getCollect()->win(rest, firstNums, targets);
    EXPECT_EQ(targets, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(firstNums, (std::vector<CardNum>{0, 1, 3, 1}));
    for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) {
        EXPECT_EQ(f->getCount(), 13) << f->getColumn();
        EXPECT_TRUE(f->getTopCard()->getIsForward());
    }

    std::vector<CardNum> shortNums(3, 0);
    TableData* other = TableData::create();
    other->win(rest, shortNums, targets);
    EXPECT_EQ(other->getQueue()->getColumn(6)->getCount(), 7) << "a short vector leaves the piles alone";

    // One foundation filled alone: a vector without an entry for the suit moves nothing.
    CollectColumnData* alone = other->getCollect()->getColumn(0);
    std::vector<CardNum> noSuitFour(3, 0);
    std::vector<int> fourTargets(4, -1);
    // Suit 4 needs entry 3, which a vector of three doesn't have, so neither the foundation nor
    // the targets change.
    alone->win(rest, 4, noSuitFour, fourTargets);
    EXPECT_TRUE(alone->isEmpty());
    EXPECT_EQ(fourTargets, (std::vector<int>{-1, -1, -1, -1}));
}

TEST(Piles, BackToOriginDataReplaysTheDealWithDrawnIdentities) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    QueueData* queue = table->getQueue();
    CardData* top = queue->getColumn(3)->getTopCard();
    // Turning column 3 gives its blank top card the 7 of suit 4; the card object itself stays the
    // same.
    queue->turn(makeCards({id(4, 7)}, false), 3);
    EXPECT_TRUE(top->getIsForward());
    EXPECT_EQ(top->getCardID(), id(4, 7));
    queue->moveOutCards(3, 2);
    table->getHeap()->turn(makeCards({5}, false), 1);
    table->getCollect()->moveInCards(makeCards({1}, true), 0, 0);

    table->backToOriginData();
    const CardList& cards = queue->getColumn(3)->getCardList();
    ASSERT_EQ(cards.size(), 4u);
    // The reset brings back the same object with the id it was given, so a replay shows the same
    // cards instead of new ones.
    EXPECT_EQ(cards[3], top);
    EXPECT_EQ(cards[3]->getCardID(), id(4, 7));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cards[i]->getIsForward());
    EXPECT_TRUE(cards[3]->getIsForward());
    EXPECT_EQ(table->getHeap()->getHeapRight()->getCount(), 24);
    // The stock's top card keeps the 5 it was given but is face down again.
    EXPECT_EQ(table->getHeap()->getHeapRight()->getTopCard()->getCardID(), 5);
    EXPECT_FALSE(table->getHeap()->getHeapRight()->getTopCard()->getIsForward());
    EXPECT_TRUE(table->getHeap()->getHeapLeft()->isEmpty());
    EXPECT_TRUE(table->getCollect()->getColumn(0)->isEmpty());
}

TEST(Pool, PopsLogTheCountLeft) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    setPool(table, {1, 2, 3, 4});
    PoolData* p = table->getPool();
    {
        engine::LogCapture log;
        EXPECT_TRUE(p->popCards(5).empty());
        EXPECT_TRUE(p->popCards(-1).empty());
        EXPECT_TRUE(p->popSingleCards(9).empty());
        EXPECT_TRUE(p->popSingleCards(static_cast<CardData*>(nullptr)).empty());
        EXPECT_TRUE(log.lines().empty());
    }
    {
        engine::LogCapture log;
        // Zero is a valid count, so unlike the refused requests above it logs the count.
        EXPECT_TRUE(p->popCards(0).empty());
        EXPECT_TRUE(log.contains("PoolData cardCount 4"));
    }
    {
        engine::LogCapture log;
        CardList missing = makeCards({40}, false);
        EXPECT_TRUE(p->popSingleCards(missing[0]).empty());
        EXPECT_TRUE(log.contains("PoolData cardCount 4"));
    }
    engine::LogCapture log;
    // A new object with id 3 finds the pool's own 3, so cards are matched by id, not by pointer.
    CardList three = makeCards({3}, false);
    EXPECT_EQ(idsOf(p->popSingleCards(three[0])), (Ids{3}));
    // The pool now holds 1, 2, 4 and gives cards from the top, so 4 comes before 2.
    EXPECT_EQ(idsOf(p->popCards(2)), (Ids{4, 2}));
    EXPECT_EQ(idsOf(p->popAllCards()), (Ids{1}));
    EXPECT_TRUE(log.contains("PoolData cardCount 0"));
    log.clear();
    EXPECT_TRUE(p->popAllCards().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(Pool, RandomCardsIsAFullDeck) {
    engine::AutoreleasePool pool;
    // A fixed seed makes the shuffle the same on each run.
    engine::reseedSharedRandomEngine(7);
    PoolData* p = PoolData::create();
    p->randomCards();
    std::vector<int> ids = idsOf(p->getCards());
    // Sorting takes out the random order: entry i must be i + 1, so a missing or repeated id shows
    // up.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(ids[i], i + 1);
}

TEST(MoveData, PopMoveColumnLeavesTheRecordInTmp) {
    engine::AutoreleasePool pool;
    MoveData* move = MoveData::create();
    {
        engine::LogCapture log;
        move->popMoveColumn();
        EXPECT_TRUE(log.lines().empty());
    }
    for (int i = 0; i < 3; ++i) {
        move->getTmp()->setPreCardIndex(i);
        move->pushMoveColumn();
    }
    engine::LogCapture log;
    move->popMoveColumn();
    EXPECT_EQ(move->getMoveColumns().size(), 2u);
    // The last of the records 0, 1, 2 has left the list but can still be read from tmp.
    EXPECT_EQ(move->getTmp()->getPreCardIndex(), 2);
    EXPECT_TRUE(log.contains("popMoveColumn m_moveColumns 2"));
}
