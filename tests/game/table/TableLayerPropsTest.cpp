// The table's props and its end: hints, magic, shuffle, the automatic finish and the collect
// effect.
#include <gtest/gtest.h>

#include <functional>

#include "TableLayerFixture.h"
#include "engine/effects/Armature.h"
#include "engine/base/FileUtils.h"
#include "game/rules/RulesFixture.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/GameResLoader.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

using rulestest::id;
using tablelayertest::TableLayerStage;
using tablelayertest::TabletTableLayer;
using Events = std::vector<std::string>;

namespace {

// Half the width of the gap around an expected moment. Tests look once at the moment minus kSlack
// and once at the moment plus kSlack, so a change of state is pinned to about 0.03 s.
constexpr float kSlack = 0.015f;

// Changes only the data: no pile keeps a card and the status is back to playing, whatever the deal
// left. Tests lay their own cards next and call relay() before they look at nodes.
void clearAll(TableData* data) {
    rulestest::clearTableau(data);
    rulestest::setStock(data, {});
    rulestest::setWaste(data, {});
    for (int c = 0; c < kCollectColumnCount; ++c) data->getCollect()->moveOutCards(c, 0);
    data->getMove()->backToOriginData();
    data->setGameStatus(kGameStatusPlaying);
}

// Three moves at least, each from its own pile: two aces to the foundations and a queen onto a
// king; a face-down card keeps the table unfinished.
void layThreeHints(TableData* data) {
    // In setColumn the last argument counts the face-down cards from the bottom of the column. So
    // columns 0 and 1 each hide one card, and the single cards in columns 2 and 3 lie open. The
    // queen of suit 4 can go onto the king of suit 1 because their colours differ.
    clearAll(data);
    rulestest::setColumn(data, 0, {id(2, 9), id(1, 1)}, 1);
    rulestest::setColumn(data, 1, {id(3, 3), id(1, 13)}, 1);
    rulestest::setColumn(data, 2, {id(4, 12)}, 0);
    rulestest::setColumn(data, 3, {id(2, 1)}, 0);
}

// No move at all: a face-down card under a five that goes nowhere.
void layNoHint(TableData* data) {
    // The nine and the five lie open and neither takes the other, and foundation 0, holding only
    // the ace of suit 1, waits for its two. The hidden three has no open four either, so the same
    // layout also leaves magic without a card.
    clearAll(data);
    rulestest::setColumn(data, 0, {id(2, 9)}, 0);
    rulestest::setColumn(data, 1, {id(3, 3), id(4, 5)}, 1);
    rulestest::setFoundation(data, 0, 1, 1);
}

// Looks at the hint's source card and everything lying on it, since getCardNodes returns the nodes
// from the index to the end of the pile. One invisible node is enough for false.
bool sourceVisible(TableLayer* table, const HintData* hint) {
    CardNodeList nodes;
    switch (hint->getPreCardType()) {
    case kCardTypeQueue: nodes = table->getQueueNode()->getCardNodes(hint->getPreCardColumn(), hint->getPreCardIndex()); break;
    case kCardTypeHeap: nodes = table->getHeapNode()->getCardNodes(hint->getPreCardColumn(), hint->getPreCardIndex()); break;
    case kCardTypeCollect:
        nodes = table->getCollectNode()->getCardNodes(hint->getPreCardColumn(), hint->getPreCardIndex());
        break;
    default: break;
    }
    for (CardNode* node : nodes) {
        if (!node->isVisible()) return false;
    }
    // A source without nodes, or of a card type the switch does not handle, counts as not visible.
    return !nodes.empty();
}

} // namespace

// --- hints -----------------------------------------------------------------------------------

TEST_F(TableLayerStage, HintsEachMoveInItsOwnWindowOfTwoAndAHalfSeconds) {
    // The hints play one after another. Hint 0 hides its source from 0 to 2.5 s, hint 1 from 2.5
    // to 5 s and hint 2 from 5 to 7.5 s, and each source is back when its window ends.
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layThreeHints(table->getTableData());
    relay();
    HintList shown = table->hint(true);
    ASSERT_EQ(shown.size(), 3u);
    // Showing hints is not a move, so the table reports nothing while moves are left.
    EXPECT_TRUE(m_events.empty());
    for (HintData* hint : shown) {
        EXPECT_EQ(hint->getPreCardPosWorld(), table->getCardNodePosition(hint->getPreCardType(), hint->getPreCardColumn(),
                                                                          hint->getPreCardIndex(), true, false));
        EXPECT_EQ(hint->getLateCardPosWorld(), table->getCardNodePosition(hint->getLateCardType(), hint->getLateCardColumn(),
                                                                           hint->getLateCardIndex(), true, false));
    }
    // Starts the clock again at the call of hint(), so that the times below count from there and
    // subtracting now() turns each into the wait still to go.
    m_frames = 0;
    for (int window = 0; window < 4; ++window) {
        // Looks just inside both ends of each window. For window 1 these are 2.515 s and 4.985 s,
        // and only source 1 may be hidden at either.
        advance(2.5f * window + kSlack - now());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sourceVisible(table, shown.at(i)), i != window) << window << "/" << i;
        // Window 3 begins at 7.5 s, after the last hint. No index equals 3, so the check above has
        // already asked for all three sources to be visible, and there is no far end to look at.
        if (window == 3) break;
        advance(2.5f * (window + 1) - kSlack - now());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sourceVisible(table, shown.at(i)), i != window) << window << "/" << i;
    }
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, HintsOnlyTheFirstMoveWhenNotAskedForAll) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layThreeHints(table->getTableData());
    relay();
    HintList shown = table->hint(false);
    ASSERT_EQ(shown.size(), 1u);
    // The same object is expected, not an equal one: the list returned by hint() shares its
    // entries with the hints of the table data.
    EXPECT_EQ(shown.front(), table->getTableData()->getHints().front());
    advance(0.1f);
    EXPECT_FALSE(sourceVisible(table, shown.front()));
    // Now 2.6 s after the call, just past the single window of 2.5 s.
    advance(2.5f);
    EXPECT_TRUE(sourceVisible(table, shown.front()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// The loss is reported by hint() itself, once per call and whatever its argument, so two calls
// give two events.
TEST_F(TableLayerStage, ReportsTheLossWhenAHintIsAskedWithNoMoveLeft) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layNoHint(table->getTableData());
    relay();
    ASSERT_TRUE(table->getTableData()->getHints().empty());
    EXPECT_TRUE(table->hint(true).empty());
    EXPECT_TRUE(table->hint(false).empty());
    EXPECT_EQ(takeEvents(), (Events{"lose", "lose"}));
}

TEST_F(TableLayerStage, ClosingTheHintsShowsEverySourceAgainAtOnce) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layThreeHints(table->getTableData());
    relay();
    HintList shown = table->hint(true);
    // One second in, the first hint's window is still open and its source hidden.
    advance(1.0f);
    EXPECT_FALSE(sourceVisible(table, shown.front()));
    table->closeHint();
    EXPECT_TRUE(sourceVisible(table, shown.front()));
    // Reaches 4 s, which would lie in the second hint's window from 2.5 to 5 s. A sequence that
    // had survived closeHint() would have its source hidden now.
    advance(3.0f);
    for (HintData* hint : shown) EXPECT_TRUE(sourceVisible(table, hint));
    EXPECT_EQ(table->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, ASecondHintForgetsTheEarlierSequencesWithoutStoppingThem) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layThreeHints(table->getTableData());
    relay();
    HintList shown = table->hint(true);
    ASSERT_EQ(shown.size(), 3u);
    advance(1.0f);
    ASSERT_EQ(table->hint(false).size(), 1u);
    // 2.6 s after the first call and 1.6 s after the second. The second hint's window from the
    // first call opened at 2.5 s, while the new call has only the first hint to show.
    advance(1.6f);
    // The earlier sequence of the second hint runs on and hides its cards in its own window.
    EXPECT_FALSE(sourceVisible(table, shown.at(1)));
    table->closeHint();
    for (HintData* hint : shown) EXPECT_TRUE(sourceVisible(table, hint));
    // Lets whatever still runs come to its end, so that the nodes are compared with the data at
    // rest.
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// Each case starts from a layout with valid hints, brings in one obstacle, expects hint, magic and
// shuffle to do nothing and report nothing, then takes the obstacle away and expects hints to be
// valid again.
TEST_F(TableLayerStage, KeepsEveryPropShutWhileItCannotActSafely) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    // Here set brings in the obstacle and unset must undo it completely, because the hints are
    // checked again after it.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> unset;
    } cases[] = {
        {"while dealing", [&]() { data->setGameStatus(kGameStatusDealing); },
         [&]() { data->setGameStatus(kGameStatusPlaying); }},
        {"during the finish", [&]() { data->setGameStatus(kGameStatusWon); },
         [&]() { data->setGameStatus(kGameStatusPlaying); }},
        {"while a card animates", [&]() { table->getCollectNode()->setCardNodesIsAni(0, 0, true); },
         [&]() { table->getCollectNode()->setCardNodesIsAni(0, 0, false); }},
        {"with every tableau card up",
         [&]() {
             // The same cards with no face-down ones. Only the data changes, without a relay(), so
             // the refusal has to come from the data and not from the nodes.
             rulestest::setColumn(data, 0, {id(2, 9), id(1, 1)}, 0);
             rulestest::setColumn(data, 1, {id(3, 3), id(1, 13)}, 0);
         },
         [&]() {
             rulestest::setColumn(data, 0, {id(2, 9), id(1, 1)}, 1);
             rulestest::setColumn(data, 1, {id(3, 3), id(1, 13)}, 1);
         }},
        {"while a touch holds cards",
         [&]() {
             // Holds the open queen of column 2 with touch 1. The cancel in unset must name the
             // same touch id to let it go.
             engine::Vec2 p = cardPoint(kCardTypeQueue, 2, 0);
             touchBegan(1, p.x, p.y);
         },
         [&]() { touchCancelled(1, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layThreeHints(data);
        // A foundation card for the animating case; it moves nothing else.
        rulestest::setFoundation(data, 0, 3, 1);
        relay();
        // Shows that the layout alone allows hints, so the refusals below can only come from the
        // case.
        ASSERT_TRUE(table->isHintValid());
        c.set();
        EXPECT_FALSE(table->isHintValid());
        EXPECT_TRUE(table->hint(true).empty());
        EXPECT_TRUE(table->magic().empty());
        HintList first;
        HintList second;
        table->shuffle(first, second);
        EXPECT_TRUE(first.empty());
        EXPECT_TRUE(second.empty());
        EXPECT_TRUE(m_events.empty());
        c.unset();
        // A cancelled touch may leave cards on their way home, so the table has to come to rest
        // before the hints are valid again.
        ASSERT_TRUE(settle());
        EXPECT_TRUE(table->isHintValid());
        // Drops what this case reported; otherwise the check for no events would fail in the next
        // one.
        takeEvents();
    }
}

// --- magic -----------------------------------------------------------------------------------

TEST_F(TableLayerStage, LaysTheMagicCardOnAFoundationInItsTimedSteps) {
    // The data and the score change inside magic(), and the picture follows in steps: the card's
    // old node is gone at 1.67 s, the cards above it glide from 2.67 to 3.17 s, and its new node
    // appears on the foundation at 4.17 s.
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    // The face-down ace fits no column, only an empty foundation; two cards above it glide down.
    rulestest::setColumn(data, 0, {id(3, 1), id(2, 9), id(1, 4)}, 2);
    // The hidden three cannot lie on the open four of suit 1, which has its colour, and the hidden
    // nine finds no ten. That leaves the ace as the only card magic can take.
    rulestest::setColumn(data, 1, {id(3, 3), id(4, 13)}, 1);
    relay();
    CardNode* magicNode = table->getQueueNode()->getCardNodes(0, 0).front();
    // The table takes this node off its parent at 1.67 s. Without a reference of its own the test
    // could then ask a destroyed node for its parent.
    magicNode->retain();
    CardNode* above = table->getQueueNode()->getCardNodes(0, 1).front();
    engine::Vec2 aboveBefore = above->getPosition();
    m_frames = 0;
    HintList moves = table->magic();
    ASSERT_EQ(moves.size(), 1u);
    HintData* move = moves.front();
    EXPECT_EQ(move->getLateCardType(), kCardTypeCollect);
    // A foundation is worth 10 points, and both events are in before any time has passed.
    EXPECT_EQ(takeEvents(), (Events{"move", "+10"}));
    EXPECT_EQ(move->getLateCardPosWorld(), table->getCardNodePosition(kCardTypeCollect, move->getLateCardColumn(), 0, true, false));
    CardNode* target = table->getCollectNode()->getCardNodes(move->getLateCardColumn(), 0).front();
    ASSERT_NE(target, nullptr);
    // The new node is already in the foundation but stays hidden until the last step, so the card
    // is not seen in two places.
    EXPECT_FALSE(target->isVisible());

    advance(1.67f - kSlack);
    EXPECT_NE(magicNode->getParent(), nullptr);
    advance(1.67f + kSlack - now());
    EXPECT_EQ(magicNode->getParent(), nullptr);
    magicNode->release();
    advance(2.67f - kSlack - now());
    EXPECT_EQ(above->getPosition(), aboveBefore);
    advance(2.67f + 0.1f - now());
    EXPECT_NE(above->getPosition(), aboveBefore);
    advance(3.17f + kSlack - now());
    // With the ace gone the nine moves from index 1 to index 0. The fourth argument is false here
    // because the result is compared with getPosition(), not with a world position.
    EXPECT_EQ(above->getPosition(), table->getCardNodePosition(kCardTypeQueue, 0, 0, false, false));
    advance(4.17f - kSlack - now());
    EXPECT_FALSE(target->isVisible());
    advance(4.17f + kSlack - now());
    EXPECT_TRUE(target->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, LaysTheMagicCardOnAColumnForFivePoints) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    // The hidden queen of suit 2 fits the open king of suit 1. The hidden three finds no four, and
    // no foundation is open to either card, so the move can only end on a column.
    rulestest::setColumn(data, 0, {id(2, 12), id(3, 9)}, 1);
    rulestest::setColumn(data, 1, {id(3, 3), id(1, 13)}, 1);
    relay();
    HintList moves = table->magic();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.front()->getLateCardType(), kCardTypeQueue);
    EXPECT_EQ(takeEvents(), (Events{"move", "+5"}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
    EXPECT_FALSE(table->isUndoValid()) << "magic empties the history";
}

TEST_F(TableLayerStage, ReturnsNoMagicWhenNoHiddenCardFits) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layNoHint(table->getTableData());
    relay();
    EXPECT_TRUE(table->magic().empty());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- shuffle ---------------------------------------------------------------------------------

TEST_F(TableLayerStage, ShowsTheShuffledCardsAgainAfterTwiceTheLongestDealtStepAndTwoSeconds) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    // Column 3's highest card is (1, 3, 5): 0.8 s. Column 1 and the stock reach further but do
    // not count.
    rulestest::setColumn(data, 3, {id(1, 2), id(1, 3), id(1, 4), id(1, 5), id(1, 6), id(1, 7)}, 5);
    rulestest::setColumn(data, 1, {id(2, 2), id(2, 3), id(2, 4), id(2, 5), id(2, 6), id(2, 7), id(2, 8), id(2, 9),
                                   id(2, 10)},
                         8);
    rulestest::setStock(data, {id(3, 2), id(3, 3), id(3, 4), id(3, 5), id(3, 6), id(3, 7), id(3, 8), id(3, 9),
                               id(3, 10), id(3, 11), id(3, 12)});
    relay();
    m_frames = 0;
    HintList first;
    HintList second;
    table->shuffle(first, second);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // A shuffle counts as one move and brings no points.
    EXPECT_EQ(takeEvents(), (Events{"move"}));
    for (HintData* move : first)
        EXPECT_EQ(move->getPreCardPosWorld(), table->getCardNodePosition(move->getPreCardType(), move->getPreCardColumn(),
                                                                          move->getPreCardIndex(), true, false));
    // The nodes at the sources of the second list are hidden from the call on and come back
    // together.
    for (HintData* move : second) EXPECT_FALSE(sourceVisible(table, move));
    // Twice 0.8 s plus 2 s gives 3.6 s.
    advance(3.6f - kSlack);
    for (HintData* move : second) EXPECT_FALSE(sourceVisible(table, move));
    advance(3.6f + kSlack - now());
    for (HintData* move : second) EXPECT_TRUE(sourceVisible(table, move));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- the automatic finish --------------------------------------------------------------------

TEST_F(TableLayerStage, FliesEachCardAfterItsSuitAndRankDelay) {
    // A card starts after 0.2 s for each suit and 0.16 s for each rank, with ranks counted from
    // what its foundation already holds. The two of suit 1 is the next card on its ace, so 0.2 +
    // 0.16 = 0.36 s; the ace of suit 2 starts at 0.4 + 0.16 = 0.56 s.
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    rulestest::setFoundation(data, 0, 1, 1);
    // Suit 4 is complete and suit 3 has no card on the table, so neither adds a flight and the end
    // does not wait for them.
    rulestest::setFoundation(data, 3, 4, 13);
    rulestest::setColumn(data, 0, {id(1, 2)}, 0);
    rulestest::setColumn(data, 1, {id(2, 1)}, 0);
    relay();
    m_frames = 0;
    table->win();
    EXPECT_EQ(data->getGameStatus(), kGameStatusWon);
    struct Flight {
        int column;
        float at;
    } flights[] = {{0, 0.36f}, {1, 0.56f}};
    for (const Flight& flight : flights) {
        advance(flight.at - kSlack - now());
        // The node leaves its column when the flight starts, not when it lands, so the column is
        // empty right after the start time.
        EXPECT_EQ(table->getQueueNode()->getCardNodes(flight.column, 0).size(), 1u) << flight.at;
        advance(flight.at + kSlack - now());
        EXPECT_TRUE(table->getQueueNode()->getCardNodes(flight.column, 0).empty()) << flight.at;
    }
    EXPECT_EQ(takeEvents(), (Events{"move", "+10", "move", "+10"}));
    // The win is reported 1 s after the last start: 0.56 + 1 = 1.56 s.
    advance(1.56f - kSlack - now());
    EXPECT_TRUE(m_events.empty());
    advance(1.56f + kSlack - now());
    EXPECT_EQ(takeEvents(), (Events{"win"}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, FinishesAWholeDeckIntoEmptyFoundations) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    // The ace lies on top of each column and the king at the bottom, so the rank delays take every
    // column off from the top.
    for (int suit = 1; suit <= 4; ++suit) {
        rulestest::setColumn(data, suit - 1,
                             {id(suit, 13), id(suit, 12), id(suit, 11), id(suit, 10), id(suit, 9), id(suit, 8),
                              id(suit, 7), id(suit, 6), id(suit, 5), id(suit, 4), id(suit, 3), id(suit, 2), id(suit, 1)},
                             0);
    }
    relay();
    m_frames = 0;
    table->win();
    // A card lands 0.2 s after it starts, at its rank's index.
    CollectNode* collect = table->getCollectNode();
    // The ace of suit 1 starts at 0.36 s and lands at 0.56 s. The two starts at 0.52 s and lands
    // only at 0.72 s, so exactly one card is there now.
    advance(0.2f + 0.16f + 0.2f + kSlack);
    EXPECT_EQ(collect->getCardNodes(0, 0).size(), 1u);
    EXPECT_EQ(collect->getCardNodes(0, 0).front()->getNum(), 1);
    // The king of suit 4 is the last to start, at 4 × 0.2 + 13 × 0.16 = 2.88 s. The queen left at
    // 2.72 s, so the king is alone in its column just before that.
    advance(2.88f - kSlack - now());
    EXPECT_EQ(table->getQueueNode()->getCardNodes(3, 0).size(), 1u);
    advance(2.88f + kSlack - now());
    EXPECT_TRUE(table->getQueueNode()->getCardNodes(3, 0).empty());
    // The end comes 1 s after that start, at 3.88 s. Until then every card has reported its move
    // and its points, but there is no win.
    advance(3.88f - kSlack - now());
    Events events = takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "move"), 52);
    EXPECT_EQ(std::count(events.begin(), events.end(), "+10"), 52);
    EXPECT_EQ(std::count(events.begin(), events.end(), "win"), 0);
    advance(3.88f + kSlack - now());
    EXPECT_EQ(takeEvents(), (Events{"win"}));
    for (int c = 0; c < kCollectColumnCount; ++c) EXPECT_EQ(collect->getCardNodes(c, 0).size(), 13u) << c;
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, GivesTheStockBlanksThePoolsIdentitiesBeforeTheyFly) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    rulestest::setColumn(data, 0, {id(1, 1)}, 0);
    // A stock card with id 0 has no identity yet; the three it may become lie in the pool.
    rulestest::setStock(data, {0, 0, 0});
    rulestest::setPool(data, {id(1, 2), id(1, 3), id(1, 4)});
    relay();
    // Fetched before win(), which moves the cards out of the stock in the data.
    CardNodeList stock = table->getHeapNode()->getCardNodes(kHeapColumnRight, 0);
    table->win();
    // No time has passed, yet the foundation already holds the ace and the three former blanks:
    // win() finishes the data at once and only the nodes take their time.
    const CardList& cards = data->getCollect()->getColumn(0)->getCardList();
    ASSERT_EQ(cards.size(), 4u);
    // Each stock node shows the identity its model card received, before it leaves.
    std::vector<int> shown;
    for (CardNode* node : stock) shown.push_back(node->getCardID());
    // Which blank receives which identity is left open, so only the set is compared.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{id(1, 2), id(1, 3), id(1, 4)}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

TEST_F(TableLayerStage, TakesNothingWhileItFinishesAndFinishesOnce) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    clearAll(data);
    rulestest::setColumn(data, 0, {id(1, 1)}, 0);
    rulestest::setColumn(data, 1, {id(2, 1)}, 0);
    rulestest::setStock(data, {id(1, 2)});
    relay();
    table->win();
    // The second call must change nothing: three cards give three moves and one win at the end.
    table->win();
    // The ace of suit 2 starts only at 0.56 s, so the touch does meet a card still lying in its
    // column.
    engine::Vec2 p = cardPoint(kCardTypeQueue, 1, 0);
    touchBegan(1, p.x, p.y);
    EXPECT_FALSE(table->isHoldingTouch());
    touchEnded(1, p.x, p.y);
    EXPECT_FALSE(table->undo());
    EXPECT_TRUE(table->hint(true).empty());
    ASSERT_TRUE(settle());
    Events events = takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "move"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "win"), 1);
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- the collect effect ----------------------------------------------------------------------

namespace {

// Both aces lie open on a face-down card and all foundations are empty, so a test can drag either
// ace to the foundation it likes, each drag uncovering a card.
void layTwoAces(TableData* data) {
    clearAll(data);
    rulestest::setColumn(data, 0, {id(3, 3), id(1, 1)}, 1);
    rulestest::setColumn(data, 1, {id(2, 2), id(2, 1)}, 1);
    rulestest::setColumn(data, 2, {id(4, 13)}, 0);
}

// Effects are kept by foundation column and are children of the table, so the foundation's world
// position is first converted to the table's own space. The anchor in the middle of the upper edge
// is the point that must lie there.
void expectEffectAt(TableLayer* table, int column, float scale) {
    auto found = table->getCollectEffects().find(column);
    // Guards the use of found->second below. A failure here ends only this helper, and the calling
    // test goes on.
    ASSERT_NE(found, table->getCollectEffects().end()) << column;
    engine::Armature* effect = found->second;
    EXPECT_EQ(effect->getParent(), table);
    EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    engine::Vec2 place = table->convertToNodeSpace(table->getCardNodePosition(kCardTypeCollect, column, 0, true, false));
    EXPECT_NEAR(effect->getPositionX(), place.x, 0.01f);
    EXPECT_NEAR(effect->getPositionY(), place.y, 0.01f);
    EXPECT_FLOAT_EQ(effect->getScale(), scale);
}

} // namespace

TEST_F(TableLayerStage, PlaysOneCollectEffectPerFoundationAgainInPlace) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layTwoAces(table->getTableData());
    relay();
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    ASSERT_EQ(table->getCollectEffects().size(), 1u);
    expectEffectAt(table, 0, 1.0f);
    engine::Armature* first = table->getCollectEffects().at(0);
    EXPECT_TRUE(first->getAnimation()->isPlaying());
    ASSERT_TRUE(settle());
    // Gives the animation time to run out. The effect must stay stored when it stops, since the
    // second drag is to play the same object.
    advance(0.6f);
    EXPECT_FALSE(first->getAnimation()->isPlaying());
    ASSERT_TRUE(table->undo());
    ASSERT_TRUE(settle());
    // After the undo the ace is back at index 1 of column 0, so the same drag works again and must
    // reuse the effect instead of adding one.
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    EXPECT_EQ(table->getCollectEffects().at(0), first);
    EXPECT_TRUE(first->getAnimation()->isPlaying());
    ASSERT_TRUE(settle());
    drag(cardPoint(kCardTypeQueue, 1, 1), cardPoint(kCardTypeCollect, 1, 0));
    EXPECT_EQ(table->getCollectEffects().size(), 2u);
    expectEffectAt(table, 1, 1.0f);
}

TEST_F(TabletTableLayer, ScalesTheCollectEffectOnATablet) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layTwoAces(table->getTableData());
    relay();
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    // On the phone the same effect is expected at scale 1; here it follows the scale of the cards.
    expectEffectAt(table, 0, DeviceUtil::getCardScaleForPad());
}

TEST_F(TableLayerStage, DropsTheEffectsAndMirrorsEveryPileForTheLeftHand) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layTwoAces(table->getTableData());
    relay();
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    ASSERT_TRUE(settle());
    engine::Armature* effect = table->getCollectEffects().at(0);
    // updateLeftHand() removes the effect from the table, so the test keeps a reference to be able
    // to ask for its parent afterwards.
    effect->retain();
    // Taken before the switch, as the mirrored place is computed from it: x becomes the window
    // width minus x.
    float rightX = table->getCardNodePosition(kCardTypeCollect, 0, 0, true, false).x;
    setLeftHand(true);
    // setLeftHand() only changes the setting; this call lays the existing table out anew.
    table->updateLeftHand();
    EXPECT_TRUE(table->getCollectEffects().empty());
    EXPECT_EQ(effect->getParent(), nullptr);
    effect->release();
    float winW = engine::Director::getInstance()->getWinSize().width;
    EXPECT_NEAR(table->getCardNodePosition(kCardTypeQueue, 0, 0, true, false).x, winW - tablelayout::R(147), 0.5f);
    EXPECT_NEAR(table->getCardNodePosition(kCardTypeCollect, 0, 0, true, false).x, winW - rightX, 0.5f);
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
    // An effect made after the switch must appear at the mirrored place of its foundation.
    drag(cardPoint(kCardTypeQueue, 1, 1), cardPoint(kCardTypeCollect, 1, 0));
    expectEffectAt(table, 1, 1.0f);
}

TEST_F(TableLayerStage, StoresNoEffectWhenTheArmatureIsMissing) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layTwoAces(table->getTableData());
    relay();
    AnimationLoader* loader = GameResLoader::animationLoader();
    // Unloading alone would let the loader read the armature again, so the search paths are
    // emptied too and the load during the drag finds no file.
    loader->unload(kAnimationResCollectCard);
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({});
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    // FileUtils is one shared object, so the paths go back right after the drag, before a failed
    // check can end the test.
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    EXPECT_TRUE(table->getCollectEffects().empty());
    // The move and its points do not depend on the effect.
    EXPECT_EQ(takeEvents(), (Events{"+5", "move", "+10"}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}
