/*
 * Sets up small tables card by card and checks which moves the hint search proposes, in what
 * order, and which it leaves out. Most tests fill a few piles, call hint() or make a move, and
 * compare the hint list as text, so card objects need not be identical. The fixture gives them an
 * empty tableau and stock to start from. The last two tests go below the search, to the piles' own
 * hint queries and the HintData comparisons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

using namespace rulestest;
using Keys = std::vector<std::string>;

namespace {

// "ids pre>late", e.g. "3 1.0.1>3.0.2".
std::string key(const HintData* h) {
    // A hint may carry no cards; the text then starts with the space, and the check keeps pop_back
    // off an empty string.
    std::string text;
    for (const CardData* card : h->getCards()) text += std::to_string(card->getCardID()) + ",";
    if (!text.empty()) text.pop_back();
    auto pos = [](CardType t, int c, int i) { return std::to_string(t) + "." + std::to_string(c) + "." + std::to_string(i); };
    return text + " " + pos(h->getPreCardType(), h->getPreCardColumn(), h->getPreCardIndex()) + ">" +
           pos(h->getLateCardType(), h->getLateCardColumn(), h->getLateCardIndex());
}

Keys keys(const HintList& hints) {
    Keys out;
    for (const HintData* h : hints) out.push_back(key(h));
    return out;
}

// Must give the same form as key(). ids needs at least one card, as the last comma is removed
// without a check. Type 1 is the tableau, 2 the heap (column 0 waste, column 1 stock) and 3 the
// foundations.
std::string k(std::initializer_list<int> ids, int pt, int pc, int pi, int lt, int lc, int li) {
    std::string text;
    for (int i : ids) text += std::to_string(i) + ",";
    text.pop_back();
    return text + " " + std::to_string(pt) + "." + std::to_string(pc) + "." + std::to_string(pi) + ">" + std::to_string(lt) +
           "." + std::to_string(lc) + "." + std::to_string(li);
}

bool contains(const Keys& list, const std::string& entry) { return std::find(list.begin(), list.end(), entry) != list.end(); }

// GoogleTest builds a new fixture for each test. As a member, the pool exists before SetUp creates
// the table and until TearDown has run.
class Hints : public ::testing::Test {
protected:
    // A new table holds blank cards in tableau and stock; they are removed so that only the cards
    // a test places can give hints.
    void SetUp() override {
        m_previous = engine::setLogSink({});
        table = TableData::create();
        clearTableau(table);
        setStock(table, {});
    }
    void TearDown() override { engine::setLogSink(m_previous); }

    engine::AutoreleasePool m_pool;
    engine::LogSink m_previous;
    TableData* table = nullptr;
};

} // namespace

TEST_F(Hints, ListOrderRunsToFoundationsThenColumnsThenWasteThenTops) {
    setFoundation(table, 0, 1, 2);
    // The last argument is the index of the first face-up card, so 40 lies face down under the 3.
    // Column 4 gets no cards and is the empty column the king goes to.
    setColumn(table, 0, {40, id(1, 3)}, 1);
    setColumn(table, 1, {id(2, 9)}, 0);
    setColumn(table, 2, {41, id(3, 10)}, 1);
    setColumn(table, 3, {id(4, 11)}, 0);
    setColumn(table, 5, {42, id(1, 13)}, 1);
    setColumn(table, 6, {43, 44, id(2, 4)}, 2);
    setWaste(table, {id(4, 2), id(1, 8)});
    table->hint();
    // The destination index is the number of cards already there: column 2 holds two, so the 9
    // would land at index 2.
    Keys want = {
        k({id(1, 3)}, 1, 0, 1, 3, 0, 2),  // run to foundation
        k({id(2, 9)}, 1, 1, 0, 1, 2, 2),  // runs to columns, destinations in column order
        k({id(3, 10)}, 1, 2, 1, 1, 3, 1),
        k({id(1, 13)}, 1, 5, 1, 1, 4, 0), // a king-led run to the empty column
        k({id(1, 3)}, 1, 0, 1, 1, 6, 3),
        k({id(1, 8)}, 2, 0, 1, 1, 1, 1),  // the waste
        k({id(1, 3)}, 1, 0, 1, 3, 0, 2),  // a column top to a foundation, listed again
    };
    EXPECT_EQ(keys(table->getHintList()), want);
    // The full list moves five different groups of cards, yet getHints returns just the first
    // three.
    EXPECT_EQ(keys(table->getHints()), Keys(want.begin(), want.begin() + 3));
    EXPECT_TRUE(table->getRecycleHint()->isClear());
}

TEST_F(Hints, GetHintsSkipsEntriesMovingTheSameCards) {
    setFoundation(table, 0, 1, 1);
    setColumn(table, 0, {id(1, 2)}, 0);
    setColumn(table, 1, {id(2, 9)}, 0);
    setColumn(table, 2, {id(1, 8)}, 0);
    table->hint();
    ASSERT_EQ(table->getHintList().size(), 3u);
    EXPECT_EQ(keys(table->getHints()), (Keys{k({id(1, 2)}, 1, 0, 0, 3, 0, 1), k({id(1, 8)}, 1, 2, 0, 1, 1, 1)}));
    HintList shown = table->getHints();
    EXPECT_EQ(shown[0], table->getHintList()[0]) << "entries are shared, not copied";
}

TEST_F(Hints, SearchBringsAFoundationCardDownForARun) {
    // The 4 of suit 4 has no face-up 5 to go to. The 5 of suit 1 could come down onto the 6 of
    // suit 2 and take it, so that first step is proposed.
    setFoundation(table, 0, 1, 5);
    setColumn(table, 0, {40, id(2, 6)}, 1);
    setColumn(table, 1, {41, id(4, 4)}, 1);
    table->hint();
    Keys list = keys(table->getHintList());
    EXPECT_TRUE(contains(list, k({id(1, 5)}, 3, 0, 4, 1, 0, 2)));

    // Once the run is already proposed from the same source, the card is not brought down.
    setColumn(table, 2, {42, id(3, 5)}, 1);
    table->hint();
    list = keys(table->getHintList());
    EXPECT_TRUE(contains(list, k({id(4, 4)}, 1, 1, 1, 1, 2, 2)));
    for (const HintData* h : table->getHintList()) EXPECT_NE(h->getPreCardType(), kCardTypeCollect) << key(h);
}

TEST_F(Hints, SearchMovesPartOfARunToFreeACardForItsFoundation) {
    // The 8 of suit 1 is next for the foundation but lies under the 7 of suit 2. Moving the 7 onto
    // the other 8 uncovers it; the whole run would need a 10.
    setFoundation(table, 0, 1, 7);
    setColumn(table, 0, {40, id(3, 8)}, 1);
    setColumn(table, 1, {41, id(2, 9), id(1, 8), id(2, 7)}, 1);
    table->hint();
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(2, 7)}, 1, 1, 3, 1, 0, 2)}));
    EXPECT_NE(table->getHintList()[0]->getCards()[0], table->getQueue()->getColumn(1)->getTopCard())
        << "a finding holds the search's own card objects";
}

TEST_F(Hints, AFindingThatReversesARecordedMoveIsNotOffered) {
    setFoundation(table, 0, 1, 7);
    setColumn(table, 0, {40, id(3, 8), id(2, 7)}, 1);
    setColumn(table, 1, {41, id(2, 9), id(1, 8)}, 1);
    CardList turned;
    // This move leads to the table of the test above, where sending the 7 from column 1 to column
    // 0 was the only hint. Here that step would undo the recorded move.
    table->moveBegin(kCardTypeQueue, 0, 2);
    table->moveEnd(kCardTypeQueue, 1, 3, turned);
    for (const HintData* h : table->getHintList()) {
        EXPECT_FALSE(h->getPreCardColumn() == 1 && h->getPreCardIndex() == 3 && h->getLateCardColumn() == 0) << key(h);
    }
}

TEST_F(Hints, ReverseOfARecordedMoveIsFiltered) {
    setFoundation(table, 0, 1, 5);
    setColumn(table, 0, {40, id(2, 6)}, 1);
    CardList turned;
    table->moveBegin(kCardTypeCollect, 0, 4);
    table->moveEnd(kCardTypeQueue, 0, 2, turned);
    EXPECT_FALSE(contains(keys(table->getHintList()), k({id(1, 5)}, 1, 0, 2, 3, 0, 4))) << "back up where it came from";
    // With the 5 back on the foundation, bringing it down would repeat the move, not reverse it.
    // The list is empty because no 4 is waiting for that 5.
    table->undo();
    table->hint();
    EXPECT_TRUE(table->getHintList().empty()) << "bringing the card down leads nowhere, so it is no hint";
}

TEST_F(Hints, KingLedRunGoesToTheFirstEmptyColumnOnly) {
    setColumn(table, 0, {0, id(1, 13), id(2, 12)}, 1);
    table->hint();
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(1, 13), id(2, 12)}, 1, 0, 1, 1, 1, 0)}));

    setColumn(table, 0, {id(1, 13)}, 0);
    table->hint();
    EXPECT_TRUE(table->getHintList().empty()) << "a king at the bottom is offered nowhere";
    setFoundation(table, 0, 1, 12);
    table->hint();
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(1, 13)}, 1, 0, 0, 3, 0, 12)})) << "but still to its foundation";
}

TEST_F(Hints, AnAceGoesToTheFirstEmptyFoundationOnly) {
    // Each ace is judged against the table as it stands, so both entries name foundation 0, though
    // only one ace can be played there.
    setColumn(table, 0, {id(1, 1)}, 0);
    setColumn(table, 1, {id(2, 1)}, 0);
    table->hint();
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(1, 1)}, 1, 0, 0, 3, 0, 0), k({id(2, 1)}, 1, 1, 0, 3, 0, 0)}));
}

TEST_F(Hints, StockTurnAndRecycleWhenNothingElseMoves) {
    setColumn(table, 0, {40, id(1, 12)}, 1);
    setStock(table, {id(2, 5)});
    table->hint();
    // The stock's top card goes from heap column 1 to column 0; the late index is -1, not a
    // landing place as in a tableau move.
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(2, 5)}, 2, 1, 0, 2, 0, -1)}));
    EXPECT_TRUE(table->getRecycleHint()->isClear()) << "a stock turn is not remembered";

    setStock(table, {});
    setWaste(table, {id(2, 5), id(2, 6)});
    table->hint();
    EXPECT_EQ(keys(table->getHintList()), (Keys{k({id(2, 5), id(2, 6)}, 2, 0, 0, 2, 1, 0)}));
    EXPECT_EQ(key(table->getRecycleHint()), key(table->getHintList()[0]));

    setWaste(table, {});
    table->hint();
    EXPECT_TRUE(table->getHintList().empty());
    EXPECT_FALSE(table->getRecycleHint()->isClear()) << "kept until a real move turns up";
}

TEST(PileHints, QueriesAndMatching) {
    engine::AutoreleasePool pool;
    TableData* table = TableData::create();
    clearTableau(table);
    QueueData* queue = table->getQueue();
    setColumn(table, 0, {id(1, 13)}, 0);
    setColumn(table, 1, {5, 6, 7}, 3);
    setColumn(table, 2, {0, id(2, 13), id(1, 12)}, 1);
    QueueColumnData* king = queue->getColumn(0);
    // A king at the bottom gains nothing by moving to another empty column, so getTopHint is null,
    // while getBottomHint still reports it with just the source set.
    EXPECT_EQ(king->getTopHint(), nullptr);
    ASSERT_NE(king->getBottomHint(), nullptr);
    EXPECT_EQ(key(king->getBottomHint()), k({id(1, 13)}, 1, 0, 0, 0, -1, -1));
    EXPECT_EQ(key(queue->getColumn(1)->getTopHint()), k({7}, 1, 1, 2, 0, -1, -1)) << "all face down: the top alone";
    // An empty column has no cards to offer: its middle hint sets only the destination. The text
    // is spelled out because k() needs a card.
    EXPECT_EQ(key(queue->getColumn(3)->getMiddleHint()), "" + std::string(" 0.-1.-1>1.3.0"));
    EXPECT_EQ(queue->getColumn(3)->getTopHint(), nullptr);

    HintList out;
    queue->checkBottomHints(queue->getTopHints(), out);
    EXPECT_EQ(keys(out), (Keys{k({id(2, 13), id(1, 12)}, 1, 2, 1, 1, 3, 0)})) << "the lower empty column only";

    // Column 3 is the first empty column, but this hint already names column 4, so the match fills
    // in the cards and source and keeps that destination.
    HintData* middle = queue->getColumn(4)->getMiddleHint();
    ASSERT_TRUE(queue->tryMiddleHint(middle));
    EXPECT_EQ(key(middle), k({id(2, 13), id(1, 12)}, 1, 2, 1, 1, 4, 0));

    CollectData* collect = table->getCollect();
    HintList aces;
    CardList two = makeCards({id(1, 1), id(2, 1)}, true);
    for (CardData* card : two) {
        HintData* h = HintData::create();
        CardList one;
        one.pushBack(card);
        h->setCards(one);
        aces.pushBack(h);
    }
    HintList offered;
    collect->checkBottomHints(aces, offered);
    ASSERT_EQ(offered.size(), 2u);
    for (const HintData* h : offered) EXPECT_EQ(h->getLateCardColumn(), 0);

    setFoundation(table, 0, 1, 3);
    setFoundation(table, 2, 3, 1);
    // The card would come from foundation 0, so that foundation is left out and only foundation 2
    // answers. A null hint leaves neither out.
    HintData* down = HintData::create();
    down->setPre(kCardTypeCollect, 0, 2);
    down->setLate(kCardTypeQueue, 5, 0);
    EXPECT_TRUE(queue->getBottomHints(down).empty());
    EXPECT_EQ(keys(collect->getBottomHints(down)), (Keys{k({id(3, 1)}, 3, 2, 0, 0, -1, -1)}));
    EXPECT_EQ(collect->getBottomHints(nullptr).size(), 2u);

    HintList none;
    TableData* bare = TableData::create();
    setStock(bare, {});
    bare->getHeap()->turnHint(none);
    EXPECT_TRUE(none.empty());
}

TEST(HintData, ComparisonsByCardsAndPositions) {
    engine::AutoreleasePool pool;
    auto make = [](std::initializer_list<int> ids, int pt, int pc, int pi, int lt, int lc, int li) {
        HintData* h = HintData::create();
        h->setCards(makeCards(ids, true));
        h->setPre(pt, pc, pi);
        h->setLate(lt, lc, li);
        return h;
    };
    HintData* a = make({5, 6}, 1, 0, 2, 1, 3, 4);
    // isSame needs equal cards, source and destination; isPreSame ignores the destination;
    // isOpposite needs equal cards with the positions swapped, as in 1.0.2>1.3.4 against
    // 1.3.4>1.0.2.
    struct Case { const char* name; HintData* other; bool same, opposite, preSame; } cases[] = {
        {"copy", make({5, 6}, 1, 0, 2, 1, 3, 4), true, false, true},
        {"other destination", make({5, 6}, 1, 0, 2, 3, 1, 0), false, false, true},
        {"reverse", make({5, 6}, 1, 3, 4, 1, 0, 2), false, true, false},
        {"other cards", make({5, 7}, 1, 0, 2, 1, 3, 4), false, false, false},
        {"fewer cards", make({5}, 1, 0, 2, 1, 3, 4), false, false, false},
        {"null", nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a->isSame(c.other), c.same) << c.name;
        EXPECT_EQ(a->isOpposite(c.other), c.opposite) << c.name;
        EXPECT_EQ(a->isPreSame(c.other), c.preSame) << c.name;
    }
    // The record went from 1.3.4 to 1.0.2, so a hint from 1.0.2 to 1.3.4 reverses it, while a hint
    // in the record's own direction does not.
    MoveColumnList history;
    MoveColumnData* move = MoveColumnData::create();
    move->setPre(1, 3, 4);
    move->setLate(1, 0, 2);
    history.pushBack(move);
    EXPECT_TRUE(a->isOppositeMoveColumns(history));
    EXPECT_FALSE(make({5, 6}, 1, 3, 4, 1, 0, 2)->isOppositeMoveColumns(history));
}
