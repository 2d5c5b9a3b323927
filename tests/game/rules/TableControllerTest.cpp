/*
 * Drives the table through the calls a player's actions make: drags, stock clicks, taps, undo,
 * hints, and the checks for winning and losing. A move is opened with moveBegin or clickBegin and
 * closed by moveEnd, autoMoveAI or clickEnd, or dropped by a cancel; a closed one leaves a record
 * in the history that undo takes back. The tests lay a position, make such calls, and compare both
 * the returned cards and the last record. The turn count is a setting shared by the whole program,
 * so the fixture sets it before each test and puts it back to 1 afterwards.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace rulestest;
using Ids = std::vector<int>;

namespace {

// The expected records are written as bare numbers: type 1 is the tableau, 2 the stock and waste,
// 3 the foundations. Within type 2, column 0 is the waste and 1 the stock.
struct Record { CardType preType; int preColumn, preIndex; CardType lateType; int lateColumn, lateIndex; bool turn; };

Record lastRecord(const TableData* table) {
    const MoveColumnData* m = table->getMove()->getMoveColumns().back();
    return {m->getPreCardType(), m->getPreCardColumn(), m->getPreCardIndex(), m->getLateCardType(),
            m->getLateCardColumn(), m->getLateCardIndex(), m->getIsQueueTurn()};
}

void expectRecord(const TableData* table, Record want, const char* name) {
    // lastRecord calls back() on the history, so an empty one must stop here. The ASSERT returns
    // from this helper only and the calling test goes on.
    ASSERT_FALSE(table->getMove()->getMoveColumns().empty()) << name;
    Record got = lastRecord(table);
    EXPECT_EQ(got.preType, want.preType) << name;
    EXPECT_EQ(got.preColumn, want.preColumn) << name;
    EXPECT_EQ(got.preIndex, want.preIndex) << name;
    EXPECT_EQ(got.lateType, want.lateType) << name;
    EXPECT_EQ(got.lateColumn, want.lateColumn) << name;
    EXPECT_EQ(got.lateIndex, want.lateIndex) << name;
    EXPECT_EQ(got.turn, want.turn) << name;
}

class TableController : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reseedSharedRandomEngine(11);
        setHeapTurnCount(1);
        m_silence = engine::setLogSink({});
        table = TableData::create();
        clearTableau(table);
        setStock(table, {});
    }
    void TearDown() override {
        engine::setLogSink(m_silence);
        setHeapTurnCount(1);
    }

    engine::AutoreleasePool m_pool;
    engine::LogSink m_silence;
    TableData* table = nullptr;
};

} // namespace

TEST_F(TableController, DragTurnsTheExposedCardAndUndoTurnsItBack) {
    // Column 2 has four cards, so the drop index is 4. The run starts at index 3 of column 5, and
    // once it leaves, id(3, 12) at index 2 is the new top and gets turned.
    setColumn(table, 2, {40, 41, 42, id(1, 9)}, 3);
    setColumn(table, 5, {30, 31, id(3, 12), id(2, 8), id(1, 7), id(2, 6)}, 3);
    CardList carried = table->moveBegin(kCardTypeQueue, 5, 3);
    EXPECT_EQ(idsOf(carried), (Ids{id(2, 8), id(1, 7), id(2, 6)}));
    EXPECT_EQ(table->getQueue()->getColumn(5)->getCount(), 6) << "nothing leaves before the drop";

    CardList turned;
    CardList moved = table->moveEnd(kCardTypeQueue, 2, 4, turned);
    EXPECT_EQ(idsOf(moved), idsOf(carried));
    EXPECT_EQ(idsOf(turned), (Ids{id(3, 12)}));
    expectRecord(table, {1, 5, 3, 1, 2, 4, true}, "drag");
    EXPECT_TRUE(table->getMove()->getTmp()->getPreCardType() == kCardTypeNone);

    CardList back = table->undo();
    EXPECT_EQ(idsOf(back), idsOf(carried));
    EXPECT_EQ(idsOf(table->getQueue()->getCards(5, 2)), (Ids{id(3, 12), id(2, 8), id(1, 7), id(2, 6)}));
    // The record's turn flag is what tells a move that exposed a card from one that did not; undo
    // has to turn that card face down again.
    EXPECT_FALSE(table->getQueue()->getColumn(5)->getCardList()[2]->getIsForward());
    EXPECT_EQ(table->getQueue()->getColumn(2)->getCount(), 4);
    EXPECT_TRUE(table->getMove()->getMoveColumns().empty());
}

TEST_F(TableController, ExposedBlankDrawsFromThePoolAndKeepsItOverUndo) {
    setColumn(table, 1, {id(4, 10)}, 0);
    // The 0 is a blank, a card without an identity. Exposing it takes id(2, 2) from the pool for
    // good: undo hides the card again, but it keeps the identity and the pool stays empty.
    setColumn(table, 3, {0, id(1, 9)}, 1);
    setPool(table, {id(2, 2)});
    CardList turned;
    table->moveBegin(kCardTypeQueue, 3, 1);
    table->moveEnd(kCardTypeQueue, 1, 1, turned);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]->getCardID(), id(2, 2));
    EXPECT_EQ(table->getPool()->getCount(), 0);
    table->undo();
    CardData* hidden = table->getQueue()->getColumn(3)->getCardList()[0];
    EXPECT_EQ(hidden->getCardID(), id(2, 2));
    EXPECT_FALSE(hidden->getIsForward());
}

TEST_F(TableController, DragThatEmptiesAColumnTurnsNothing) {
    setColumn(table, 0, {id(1, 13)}, 0);
    setColumn(table, 4, {id(2, 12)}, 0);
    // Starts with a leftover card on purpose, to show that moveEnd clears the list even when it
    // turns nothing.
    CardList turned = makeCards({1}, true);
    table->moveBegin(kCardTypeQueue, 4, 0);
    table->moveEnd(kCardTypeQueue, 0, 1, turned);
    EXPECT_TRUE(turned.empty());
    expectRecord(table, {1, 4, 0, 1, 0, 1, false}, "emptied");
}

TEST_F(TableController, DropsThatCannotLandAreCancels) {
    setColumn(table, 0, {id(1, 13)}, 0);
    setColumn(table, 4, {id(2, 12)}, 0);
    // A drop must name the target's current count, which is 1 for column 0, so 0 and 2 both miss.
    // Columns run from 0 to 6 and foundations from 0 to 3, which puts 7 and 4 just outside.
    struct Case { const char* name; CardType type; int column, index; } cases[] = {
        {"index below count", 1, 0, 0}, {"index above count", 1, 0, 2}, {"own column", 1, 4, 1},
        {"column outside", 1, 7, 0}, {"kind outside", 5, 0, 1}, {"foundation outside", 3, 4, 0},
    };
    for (const auto& c : cases) {
        table->moveBegin(kCardTypeQueue, 4, 0);
        CardList turned;
        CardList back = table->moveEnd(c.type, c.column, c.index, turned);
        EXPECT_EQ(idsOf(back), (Ids{id(2, 12)})) << c.name;
        EXPECT_EQ(table->getQueue()->getColumn(4)->getCount(), 1) << c.name;
        EXPECT_EQ(table->getQueue()->getColumn(0)->getCount(), 1) << c.name;
        EXPECT_TRUE(table->getMove()->getMoveColumns().empty()) << c.name;
        // The pending move must be cleared after a refused drop, or the moveEnd further down would
        // still find one under way.
        EXPECT_EQ(table->getMove()->getTmp()->getPreCardType(), kCardTypeNone) << c.name;
    }
    CardList turned;
    EXPECT_TRUE(table->moveEnd(kCardTypeQueue, 0, 1, turned).empty()) << "no move under way";
    EXPECT_TRUE(table->getMove()->getMoveColumns().empty());

    table->moveBegin(kCardTypeQueue, 4, 0);
    EXPECT_EQ(idsOf(table->moveCancel(kCardTypeQueue, 4, 0)), (Ids{id(2, 12)}));
    EXPECT_EQ(table->getMove()->getTmp()->getPreCardType(), kCardTypeNone);
}

TEST_F(TableController, StockClicksRecordTurnsAndRecycles) {
    // The source index is the stock's top and the late index is where the turned cards began.
    // Three of five gives 4 and 2, so 4 + 1 - 2 = 3 cards; three of two can turn only two and
    // gives 1 and 0.
    struct Case { const char* name; HeapTurnCount count; int stock; Record want; } cases[] = {
        {"one of ten", 1, 10, {2, 1, 9, 2, 1, 9, false}},
        {"three of two", 3, 2, {2, 1, 1, 2, 1, 0, false}},
        {"three of five", 3, 5, {2, 1, 4, 2, 1, 2, false}},
        {"a stored value other than 3 counts as 1", 2, 5, {2, 1, 4, 2, 1, 4, false}},
    };
    for (const auto& c : cases) {
        setHeapTurnCount(c.count);
        setWaste(table, {});
        HeapData* heap = table->getHeap();
        heap->moveOutCards(kHeapColumnRight, 0);
        CardList stock;
        for (int i = 0; i < c.stock; ++i) stock.pushBack(CardData::create(20 + i));
        heap->moveInCards(stock, kHeapColumnRight, 0);
        table->clickBegin(kCardTypeHeap, kHeapColumnRight, c.stock - 1);
        CardList turned = table->clickEnd();
        expectRecord(table, c.want, c.name);
        EXPECT_EQ(static_cast<int>(turned.size()), c.want.preIndex + 1 - c.want.lateIndex) << c.name;
        table->undo();
        EXPECT_EQ(heap->getHeapRight()->getCount(), c.stock) << c.name;
        EXPECT_TRUE(heap->getHeapLeft()->isEmpty()) << c.name;
    }

    setStock(table, {});
    setWaste(table, {5, 6, 7, 8, 9});
    table->clickBegin(kCardTypeHeap, kHeapColumnRight, -1);
    // A recycle hands the waste back from the top down, so the card turned first is on top of the
    // stock again. Its record has -1 for the empty stock and, as late index, the number of cards
    // moved, 5.
    EXPECT_EQ(idsOf(table->clickEnd()), (Ids{9, 8, 7, 6, 5}));
    expectRecord(table, {2, 1, -1, 2, 1, 5, false}, "recycle");
    table->undo();
    EXPECT_EQ(idsOf(table->getHeap()->getHeapLeft()->getCardList()), (Ids{5, 6, 7, 8, 9}));

    setWaste(table, {});
    table->clickBegin(kCardTypeHeap, kHeapColumnRight, -1);
    EXPECT_TRUE(table->clickEnd().empty());
    // Recycling an empty waste moves nothing but is still recorded, with a late index of 0, so an
    // undo has an entry to take off.
    expectRecord(table, {2, 1, -1, 2, 1, 0, false}, "recycle of nothing");
    EXPECT_TRUE(table->undo().empty());

    size_t before = table->getMove()->getMoveColumns().size();
    table->clickBegin(kCardTypeQueue, 0, 0);
    EXPECT_TRUE(table->clickEnd().empty());
    EXPECT_EQ(table->getMove()->getMoveColumns().size(), before) << "only stock clicks are recorded";
    table->clickBegin(kCardTypeHeap, kHeapColumnRight, -1);
    // After the cancel no click is pending, so clickEnd returns nothing.
    table->clickCancel();
    EXPECT_TRUE(table->clickEnd().empty());
}

TEST_F(TableController, TapsTakeTheFirstTargetFoundationsFirst) {
    // Foundation 0 is taken by shape 2 up to its 3, so the ace of shape 1 goes to the next free
    // one, column 1.
    setFoundation(table, 0, 2, 3);
    setWaste(table, {id(4, 5), id(1, 1)});
    table->moveBegin(kCardTypeHeap, kHeapColumnLeft, 1);
    CardList cards, turned;
    CardType type = 0;
    int column = -1, index = -1;
    ASSERT_TRUE(table->autoMoveAI(cards, turned, type, column, index));
    EXPECT_EQ(idsOf(cards), (Ids{id(1, 1)}));
    EXPECT_EQ(type, kCardTypeCollect);
    EXPECT_EQ(column, 1);
    expectRecord(table, {2, 0, 1, 3, 1, 0, false}, "ace");

    // A run fitting columns 4 and 6 goes to 4.
    setColumn(table, 4, {id(2, 9)}, 0);
    setColumn(table, 6, {id(4, 9)}, 0);
    setColumn(table, 1, {33, id(3, 8), id(2, 7)}, 1);
    table->moveBegin(kCardTypeQueue, 1, 1);
    ASSERT_TRUE(table->autoMoveAI(cards, turned, type, column, index));
    EXPECT_EQ(type, kCardTypeQueue);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(idsOf(turned), (Ids{33}));

    // A single card that fits a foundation and a column goes to the foundation.
    setColumn(table, 3, {id(2, 4)}, 0);
    setColumn(table, 5, {id(1, 5)}, 0);
    table->moveBegin(kCardTypeQueue, 3, 0);
    ASSERT_TRUE(table->autoMoveAI(cards, turned, type, column, index));
    EXPECT_EQ(type, kCardTypeCollect);
    EXPECT_EQ(column, 0);

    // No target, or no move under way: false, nothing moves, the source stays begun.
    setColumn(table, 2, {id(1, 12)}, 0);
    table->moveBegin(kCardTypeQueue, 2, 0);
    EXPECT_FALSE(table->autoMoveAI(cards, turned, type, column, index));
    EXPECT_EQ(table->getMove()->getTmp()->getPreCardColumn(), 2);
    table->moveCancel(kCardTypeQueue, 2, 0);
    EXPECT_FALSE(table->autoMoveAI(cards, turned, type, column, index));
}

TEST_F(TableController, UndoTakesBackFoundationAndWasteMoves) {
    setFoundation(table, 0, 1, 2);
    setWaste(table, {id(1, 3)});
    setColumn(table, 0, {id(2, 4)}, 0);
    CardList turned;
    // The 3 goes from the waste to the foundation and on to the 4 in column 0. The undos run in
    // reverse: the first brings the foundation back to three cards, the second returns the 3 face
    // up to the waste.
    table->moveBegin(kCardTypeHeap, kHeapColumnLeft, 0);
    table->moveEnd(kCardTypeCollect, 0, 2, turned);
    table->moveBegin(kCardTypeCollect, 0, 2);
    table->moveEnd(kCardTypeQueue, 0, 1, turned);
    EXPECT_EQ(table->getCollect()->getColumn(0)->getCount(), 2);
    table->undo();
    EXPECT_EQ(table->getCollect()->getColumn(0)->getCount(), 3);
    table->undo();
    EXPECT_EQ(idsOf(table->getHeap()->getHeapLeft()->getCardList()), (Ids{id(1, 3)}));
    EXPECT_TRUE(table->getHeap()->getHeapLeft()->getTopCard()->getIsForward());
    EXPECT_TRUE(table->undo().empty());
}

TEST_F(TableController, LossAfterAFullPassWithoutAMove) {
    setColumn(table, 0, {id(1, 13)}, 0);
    setStock(table, {id(2, 5), id(4, 9)});
    table->hint();
    ASSERT_EQ(table->getHintList().size(), 1u);
    // One lambda serves both kinds of click: with cards left it names the top index, and on an
    // empty stock count - 1 is -1, which recycles.
    auto click = [this]() {
        int top = table->getHeap()->getHeapRight()->getCount() - 1;
        table->clickBegin(kCardTypeHeap, kHeapColumnRight, top);
        table->clickEnd();
    };
    // Two clicks empty the stock and neither card fits anywhere, so the recycle is remembered. The
    // recycle and two more turns then complete a pass without a move, and only the last of those
    // clicks makes the loss.
    click();
    click();
    EXPECT_FALSE(table->getRecycleHint()->isClear()) << "only the recycle is left";
    EXPECT_FALSE(table->checkLose());
    click();  // recycle
    click();
    EXPECT_FALSE(table->checkLose());
    click();
    EXPECT_TRUE(table->checkLose()) << "a whole pass without a move";

    table->loseContinue();
    EXPECT_FALSE(table->checkLose());
    for (int i = 0; i < 3; ++i) click();
    EXPECT_TRUE(table->checkLose()) << "the next full pass loses again";

    // A real move clears the remembered recycle, and with it the loss, whatever the flag holds.
    setColumn(table, 1, {id(3, 13), id(4, 12)}, 1);
    setColumn(table, 2, {id(1, 11)}, 0);
    table->hint();
    EXPECT_TRUE(table->getLoseFlag());
    EXPECT_TRUE(table->getRecycleHint()->isClear());
    EXPECT_FALSE(table->checkLose());

    TableData* empty = TableData::create();
    clearTableau(empty);
    setStock(empty, {});
    empty->hint();
    EXPECT_TRUE(empty->getHintList().empty());
    EXPECT_TRUE(empty->checkLose()) << "no hint at all";
}

TEST_F(TableController, WinFillsEveryFoundation) {
    // Columns 0 to 3 each get one shape from king down to 2, which is 48 cards. The three stock
    // cards and the waste card complete the 52, with two aces known and two waiting in the pool
    // for the blanks.
    for (int s = 1; s <= 4; ++s) {
        CardList cards;
        for (int n = 13; n >= 2; --n) cards.pushBack(CardData::create(id(s, n)));
        for (CardData* card : cards) card->setIsForward(true);
        table->getQueue()->moveInCards(cards, s - 1, 0);
    }
    setStock(table, {0, id(1, 1), 0});
    setWaste(table, {id(2, 1)});
    setPool(table, {id(3, 1), id(4, 1)});
    // The game counts as won although stock and waste still hold cards and two of them are blank;
    // no tableau card is face down.
    EXPECT_TRUE(table->checkWin());
    CardList blanks = table->preWin();
    ASSERT_EQ(blanks.size(), 2u);
    EXPECT_EQ(blanks[0]->getCardID(), id(3, 1)) << "the lowest blank takes the pool's bottom card";
    EXPECT_EQ(blanks[1]->getCardID(), id(4, 1));
    EXPECT_EQ(table->getPool()->getCount(), 0);

    CardList cards;
    // The starting values 0 and -1 differ from the expected results, so the comparison shows that
    // win has filled every slot.
    std::vector<CardNum> firstNums(4, 0);
    std::vector<int> targets(4, -1);
    table->win(cards, firstNums, targets);
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(firstNums, (std::vector<CardNum>{1, 1, 1, 1}));
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 3}));
    for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) EXPECT_EQ(f->getCount(), 13);
    EXPECT_TRUE(table->getHeap()->getHeapRight()->isEmpty());
    EXPECT_TRUE(table->getQueue()->getColumn(0)->isEmpty());
}

TEST_F(TableController, BackToOriginDataRestoresTheDeal) {
    TableData* dealt = TableData::create();
    setPool(dealt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Column c holds c + 1 cards, so index c is its top. The seven columns take 28 cards and leave
    // 24 for the stock.
    for (int c = 0; c < 7; ++c) dealt->queueTurn(c, c);
    dealt->heapTurn();
    dealt->hint();
    // After heapTurn has turned one card, 23 remain, so the stock's top index is 22.
    dealt->clickBegin(kCardTypeHeap, kHeapColumnRight, 22);
    dealt->clickEnd();
    dealt->setGameStatus(kGameStatusPlaying);
    std::vector<int> topsBefore;
    for (const QueueColumnData* column : dealt->getQueue()->getQueueColumns()) {
        topsBefore.push_back(column->getTopCard()->getCardID());
    }
    // Counted after the turns and the click, so the reset may not give drawn identities back to
    // the pool; the tops are compared by identity for the same reason.
    int poolBefore = dealt->getPool()->getCount();

    dealt->backToOriginData();
    EXPECT_EQ(dealt->getGameStatus(), kGameStatusNone);
    EXPECT_TRUE(dealt->getMove()->getMoveColumns().empty());
    EXPECT_TRUE(dealt->getHintList().empty());
    EXPECT_TRUE(dealt->getRecycleHint()->isClear());
    EXPECT_FALSE(dealt->getLoseFlag());
    EXPECT_EQ(dealt->getPool()->getCount(), poolBefore);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(dealt->getQueue()->getColumn(c)->getTopCard()->getCardID(), topsBefore[c]);
        EXPECT_EQ(dealt->getQueue()->getColumn(c)->getCount(), c + 1);
    }
    EXPECT_EQ(dealt->getHeap()->getHeapRight()->getCount(), 24);
    EXPECT_TRUE(dealt->undo().empty());
}
