// The table controller: layout, the deal, the touch road, the callbacks and score of each kind of
// move, and undo.
#include <gtest/gtest.h>

#include <functional>

#include "TableLayerFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "game/rules/RulesFixture.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

using rulestest::id;
using tablelayertest::TableLayerStage;
using tablelayertest::TabletTableLayer;
using Events = std::vector<std::string>;

namespace {

// Just before and just after a moment: one and a half frames absorb the rounding of frame times.
constexpr float kSlack = 0.015f;

// Distances in layout units, measured down from the table's top edge. The check passes each
// through tablelayout::R and subtracts it from the table height, because y grows upwards: a queueY
// of 440 puts the queue node at height - R(440).
struct Placement {
    float queueY, heapY, collectY;
};

// Compares a table with the window it was added to. The height is what the two bars leave, while
// the width stays at R(1620) whatever the window is. A failed ASSERT in here returns from this
// helper only, so the calling test carries on after it.
void expectLayout(TableLayer* table, const Placement& reference) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float height = win.height - tablelayertest::kTopBar - tablelayertest::kBottomBar;
    EXPECT_FLOAT_EQ(table->getContentSize().width, tablelayout::R(1620));
    EXPECT_FLOAT_EQ(table->getContentSize().height, height);
    // With the anchor counted in, the position names the table's centre rather than a corner. That
    // is why the expected x is half the window width and the expected y is half a table height
    // below the top bar.
    EXPECT_TRUE(table->isAnchorCountsForPosition());
    EXPECT_FLOAT_EQ(table->getPositionX(), win.width / 2);
    EXPECT_FLOAT_EQ(table->getPositionY(), win.height - tablelayertest::kTopBar - height / 2);
    const auto& children = table->getChildren();
    // Fatal, since the lines below index children 0 to 3. They pin the order of the four nodes as
    // well as their presence, with the move node last.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children.at(0), table->getQueueNode());
    EXPECT_EQ(children.at(1), table->getHeapNode());
    EXPECT_EQ(children.at(2), table->getCollectNode());
    EXPECT_EQ(children.at(3), table->getMoveNode());
    float w = table->getContentSize().width;
    EXPECT_EQ(table->getQueueNode()->getPosition(), engine::Vec2(0, height - tablelayout::R(reference.queueY)));
    // The heap node hangs from the right edge, x = w, whereas the other three start at x = 0.
    EXPECT_EQ(table->getHeapNode()->getPosition(), engine::Vec2(w, height - tablelayout::R(reference.heapY)));
    EXPECT_EQ(table->getCollectNode()->getPosition(), engine::Vec2(0, height - tablelayout::R(reference.collectY)));
    EXPECT_EQ(table->getMoveNode()->getPosition(), engine::Vec2(0, 0));
}

} // namespace

TEST_F(TableLayerStage, FillsTheSpaceBetweenTheBarsOnAPhone) {
    TableLayer* table = addTable(tablelayertest::storedDeal());
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(DeviceUtil::isScaleForPad());
    expectLayout(table, {440, 40, 40});
}

// The same check under the tablet fixture. Size and centring follow the same formulas as on a
// phone; the three offsets are what differ, {290, 10, 10} against {440, 40, 40}.
TEST_F(TabletTableLayer, FillsTheSpaceBetweenTheBarsOnATablet) {
    TableLayer* table = addTable(tablelayertest::storedDeal());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(DeviceUtil::isScaleForPad());
    expectLayout(table, {290, 10, 10});
}

// The bar heights and width are valid here, so the null table data alone accounts for the null
// result.
TEST_F(TableLayerStage, RefusesToBeMadeWithoutATable) {
    EXPECT_EQ(TableLayer::create(nullptr, tablelayertest::kTopBar, tablelayertest::kBottomBar, tablelayertest::kTableWidth), nullptr);
}

// --- deal ------------------------------------------------------------------------------------

namespace {

// One flag per step of the deal. Each must read false just before its step and true just after it,
// so a flag has to describe something that the step itself changes.
struct DealMoments {
    bool statusDealing, stockShown, flipping, wasteTurned, playing;
};

// Samples the model and the nodes at the current frame without advancing time. The front() call on
// the stock needs at least one card there; the waste is tested with empty() instead, because it
// holds nothing until its first turn.
DealMoments look(TableLayer* table) {
    return {table->getTableData()->getGameStatus() == kGameStatusDealing,
            table->getHeapNode()->getCardNodes(kHeapColumnRight, 0).front()->isVisible(),
            table->getQueueNode()->getCardNodesIsAni(0),
            !table->getHeapNode()->getCardNodes(kHeapColumnLeft, 0).empty(),
            table->getTableData()->getGameStatus() == kGameStatusPlaying};
}

} // namespace

// Walks four deals through the same five steps. For each step it stops slightly early, expects the
// flag to be down, then stops slightly late and expects it to be up, so a step that comes too soon
// fails as surely as one that comes too late.
TEST_F(TableLayerStage, DealsInItsStepsForEveryKindOfDeal) {
    struct Case {
        const char* name;
        bool generated;
        int perTurn;
        // Seconds from the start of the deal until play begins. Turning three cards instead of one
        // moves it from 5.08 to 5.48; whether the deal is stored or generated makes no difference.
        float playAt;
    } cases[] = {
        {"stored, one per turn", false, 1, 5.08f},
        {"stored, three per turn", false, 3, 5.48f},
        {"generated, one per turn", true, 1, 5.08f},
        {"generated, three per turn", true, 3, 5.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the table is made, so that the whole deal runs with this case's count.
        setHeapTurnCount(c.perTurn);
        // The step times count from the start of this deal, so the frame count behind now() must
        // start again for each case.
        m_frames = 0;
        // Made inside the loop so that a hint logged by an earlier case cannot satisfy this one's
        // check.
        engine::LogCapture log;
        TableLayer* table = addTable(c.generated ? tablelayertest::generatedDeal() : tablelayertest::storedDeal());
        ASSERT_NE(table, nullptr);
        // Just before and just after each step; one frame either side absorbs the rounding of the
        // frame times.
        struct Step {
            // The steps must be listed in rising order of time, because the loop can only advance
            // forwards from now().
            float at;
            // A pointer to a DealMoments member, which lets one loop body check a different flag
            // at each step.
            bool DealMoments::*flag;
        } steps[] = {
            {0.1f, &DealMoments::statusDealing},
            {1.66f, &DealMoments::stockShown},
            {4.08f, &DealMoments::flipping},
            {4.78f, &DealMoments::wasteTurned},
            {c.playAt, &DealMoments::playing},
        };
        for (const Step& step : steps) {
            // advance() takes a duration, so the target time has now() subtracted. For the step at
            // 1.66 the clock stops at about 1.645 and then at about 1.675. Working from now() each
            // time keeps frame rounding from adding up over the steps.
            advance(step.at - kSlack - now());
            EXPECT_FALSE(look(table).*(step.flag)) << "before " << step.at;
            // Exact comparison of floats works here because both sides come from the same literal.
            // At this step the log is checked too: the hint line must not appear before the waste
            // is turned.
            if (step.at == 4.78f) {
                EXPECT_FALSE(log.contains("heapTurnInDeal hint"));
            }
            advance(step.at + kSlack - now());
            EXPECT_TRUE(look(table).*(step.flag)) << "after " << step.at;
        }
        EXPECT_TRUE(log.contains("heapTurnInDeal hint"));
        EXPECT_EQ(table->getHeapNode()->getCardNodes(kHeapColumnLeft, 0).size(), static_cast<size_t>(c.perTurn));
        ASSERT_TRUE(settle());
        EXPECT_EQ(tablelayertest::viewMismatch(table), "");
        // Dealing reports nothing to the callbacks: no move, no points and no end of game.
        EXPECT_TRUE(m_events.empty());
        table->removeFromParent();
        // The fixture must not keep pointing at a table that has just been taken off the scene,
        // and the next case adds its own.
        m_table = nullptr;
    }
}

// Stops on both sides of the end of the deal: 5.0 s is short of 5.08 and 5.2 s is past it. The
// times suit a one-card turn; with three per turn play would begin at 5.48, after the second
// touch.
TEST_F(TableLayerStage, TakesNoTouchUntilTheDealHasEnded) {
    TableLayer* table = addTable(tablelayertest::storedDeal());
    advance(5.0f);
    // The seventh card of the seventh column, which is the top card there. It can be picked up
    // once play starts, so the refusal at 5.0 s is due to the deal and not to the card.
    engine::Vec2 top = cardPoint(kCardTypeQueue, 6, 6);
    touchBegan(1, top.x, top.y);
    EXPECT_FALSE(table->isHoldingTouch());
    touchEnded(1, top.x, top.y);
    EXPECT_FALSE(table->isCanTouch());
    advance(0.2f);
    EXPECT_TRUE(table->isCanTouch());
    touchBegan(2, top.x, top.y);
    EXPECT_TRUE(table->isHoldingTouch());
    touchCancelled(2, top.x, top.y);
}

TEST_F(TableLayerStage, DealsWhenTheEntranceFadeHasEnded) {
    engine::Scene* next = engine::Scene::create();
    m_table = nullptr;
    TableData* data = TableData::create(tablelayertest::storedDeal());
    // Built by hand because the table has to sit in the incoming scene before the transition
    // starts, not in the scene that is already running.
    TableLayer* table = TableLayer::create(data, tablelayertest::kTopBar, tablelayertest::kBottomBar, tablelayertest::kTableWidth);
    next->addChild(table);
    director()->replaceScene(engine::TransitionFade::create(0.5f, next));
    m_frames = 0;
    // The scene change itself takes a frame or two.
    advance(0.57f);
    EXPECT_EQ(data->getGameStatus(), kGameStatusNone);
    advance(0.63f - now());
    EXPECT_EQ(data->getGameStatus(), kGameStatusDealing);
    advance(5.55f - now());
    EXPECT_EQ(data->getGameStatus(), kGameStatusDealing);
    advance(5.61f - now());
    EXPECT_EQ(data->getGameStatus(), kGameStatusPlaying);
}

TEST_F(TableLayerStage, ShowsTheIdentitiesAGeneratedDealFixed) {
    TableLayer* table = addTable(tablelayertest::generatedDeal(40));
    TableData* data = table->getTableData();
    EXPECT_FALSE(data->isNeedValidTable());
    for (int c = 0; c < kQueueColumnCount; ++c) {
        CardList cards = data->getQueue()->getCards(c, 0);
        CardNodeList nodes = table->getQueueNode()->getCardNodes(c, 0);
        // Fatal, because the loop below reads both lists by the same index. Index i must be the
        // same card in the model and in the view, so the order within a column is checked along
        // with the identities.
        ASSERT_EQ(nodes.size(), cards.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(nodes.at(i)->getShape(), cards.at(i)->getShape()) << c << "/" << i;
            EXPECT_EQ(nodes.at(i)->getNum(), cards.at(i)->getNum()) << c << "/" << i;
        }
    }
    CardList stock = data->getHeap()->getCards(kHeapColumnRight, 0);
    CardNodeList stockNodes = table->getHeapNode()->getCardNodes(kHeapColumnRight, 0);
    ASSERT_EQ(stockNodes.size(), stock.size());
    for (size_t i = 0; i < stock.size(); ++i) EXPECT_EQ(stockNodes.at(i)->getCardID(), stock.at(i)->getCardID()) << i;
}

TEST_F(TableLayerStage, IsNotDealtAgainWhenItComesBackOnStage) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    // Between leaving the scene and being added again the table has no parent to keep it alive.
    // This reference bridges the gap and is given back once the scene holds the table.
    table->retain();
    table->removeFromParentAndCleanup(false);
    m_scene->addChild(table);
    table->release();
    advance(6.0f);
    EXPECT_EQ(table->getTableData()->getGameStatus(), kGameStatusPlaying);
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- the touch road --------------------------------------------------------------------------

namespace {

// Column 0: a face-down nine of suit 2 under the ace of suit 1. Column 1: a face-down card under
// the king of suit 1. Column 2: the queen of suit 4. Column 3: the ace of suit 2. Column 4: the
// nine of suit 3, which fits nowhere. Columns 5 and 6 empty. Stock: two cards; waste: the queen
// of suit 2. Foundations empty.
void layBase(TableData* data) {
    // Starts from a bare tableau, so columns 5 and 6 need no line of their own and nothing stays
    // behind from the previous case.
    rulestest::clearTableau(data);
    // Cards are listed from the bottom of the column up, and the last argument is how many of them
    // lie face down. With 1, the nine is hidden and the ace on top of it is face up.
    rulestest::setColumn(data, 0, {id(2, 9), id(1, 1)}, 1);
    rulestest::setColumn(data, 1, {id(3, 3), id(1, 13)}, 1);
    rulestest::setColumn(data, 2, {id(4, 12)}, 0);
    rulestest::setColumn(data, 3, {id(2, 1)}, 0);
    rulestest::setColumn(data, 4, {id(3, 9)}, 0);
    rulestest::setStock(data, {id(4, 2), id(4, 3)});
    rulestest::setWaste(data, {id(2, 12)});
    // Taking cards out from index 0 empties the whole foundation, whatever an earlier case left
    // there.
    for (int c = 0; c < kCollectColumnCount; ++c) data->getCollect()->moveOutCards(c, 0);
    data->getMove()->backToOriginData();
    // Cases can leave another status behind, for example by setting it to won, and touches are
    // taken only in play.
    data->setGameStatus(kGameStatusPlaying);
}

// One touch sequence and the callbacks it must cause. An empty events list also states that the
// move history must not grow.
struct RoadCase {
    const char* name;
    std::function<void(TableData*)> lay; // after the base position; may be empty
    std::function<void()> act;
    Events events;
};

} // namespace

// Lays the base position afresh for each case, plays the touches, and checks callbacks, history
// and view together. Many cases lift a finger at (5, 5), far from the cards, to show that the
// lifting point has no say in the result.
TEST_F(TableLayerStage, TellsTapsFromDragsAndStockPressesFromEverythingElse) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    // Functions rather than stored points, because they must be worked out after the case has been
    // laid and the view rebuilt.
    auto queen = [this]() { return cardPoint(kCardTypeQueue, 2, 0); };
    auto kingTop = [this]() { return cardPoint(kCardTypeQueue, 1, 1); };
    RoadCase cases[] = {
        {"10 units is a tap", nullptr,
         [&]() {
             engine::Vec2 p = queen();
             touchBegan(1, p.x, p.y);
             // The distance is the straight line: 6 across and 8 up make exactly 10, which still
             // counts as a tap. The queen then finds the king of column 1 by itself, hence the one
             // move.
             touchMoved(1, p.x + 6, p.y + 8);
             touchEnded(1, 5, 5);
         },
         {"move"}},
        {"10.01 units is a drag", nullptr,
         [&]() {
             engine::Vec2 p = queen();
             touchBegan(1, p.x, p.y);
             // Just over the limit, so this is a drag. The queen is let go 10.01 units from its
             // own place, where no other pile takes it, and nothing is reported.
             touchMoved(1, p.x + 10.01f, p.y);
             touchEnded(1, 5, 5);
         },
         {}},
        {"a drag lands where the last move left it", nullptr,
         [&]() {
             engine::Vec2 p = queen();
             // R(92) below the king is about where the next card of that column would lie, so the
             // drop falls on column 1. Lifting at (5, 5) would have missed it, so the move proves
             // that the last touchMoved decides.
             engine::Vec2 q = kingTop() + engine::Vec2(0, -tablelayout::R(92));
             touchBegan(1, p.x, p.y);
             touchMoved(1, q.x, q.y);
             touchEnded(1, 5, 5);
         },
         {"move"}},
        {"a stock tap turns a card", nullptr, [&]() { tap(stockPoint().x, stockPoint().y); }, {"move"}},
        {"a drag begun on the stock does nothing", nullptr,
         [&]() { drag(stockPoint(), stockPoint() + engine::Vec2(-60, -60)); }, {}},
        {"the empty stock recycles the waste",
         [](TableData* d) {
             // With the stock empty but the waste holding cards, a tap on the stock still counts
             // as one move. The next case empties the waste too, and then there is nothing to
             // recycle.
             rulestest::setStock(d, {});
             rulestest::setWaste(d, {id(2, 12), id(4, 2), id(4, 3)});
         },
         [&]() { tap(stockPoint().x, stockPoint().y); }, {"move"}},
        {"with stock and waste empty the stock takes no touch",
         [](TableData* d) {
             rulestest::setStock(d, {});
             rulestest::setWaste(d, {});
         },
         [&]() { tap(stockPoint().x, stockPoint().y); }, {}},
        {"a touch outside every pile is not taken", nullptr, [&]() { tap(3, 3); }, {}},
        {"no touch is taken outside play", [](TableData* d) { d->setGameStatus(kGameStatusWon); },
         [&]() { tap(queen().x, queen().y); }, {}},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        layBase(data);
        // An empty std::function throws when it is called, so cases without changes of their own
        // are skipped here.
        if (c.lay) c.lay(data);
        // The model was edited directly, so the nodes have to be rebuilt from it before any point
        // is read or touched.
        relay();
        int history = static_cast<int>(data->getMove()->getMoveColumns().size());
        c.act();
        EXPECT_FALSE(table->isHoldingTouch());
        ASSERT_TRUE(settle());
        EXPECT_EQ(takeEvents(), c.events);
        // A reported move adds exactly one entry to the history and a silent case adds none.
        // Counting from the length before the act keeps the check independent of earlier cases.
        EXPECT_EQ(static_cast<int>(data->getMove()->getMoveColumns().size()), history + (c.events.empty() ? 0 : 1));
        EXPECT_EQ(tablelayertest::viewMismatch(table), "");
    }
}

// Whether a touch is claimed shows right after touchBegan. Each one is cancelled again, which
// sends back what was picked up, so the points worked out once before the loop stay valid for all
// the cases.
TEST_F(TableLayerStage, ClaimsOnlyTouchesThatBeginOnACardOrTheStock) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layBase(table->getTableData());
    relay();
    struct Case {
        const char* name;
        engine::Vec2 point;
        bool claimed;
    } cases[] = {
        {"a face-up card", cardPoint(kCardTypeQueue, 2, 0), true},
        {"a face-down card", cardPoint(kCardTypeQueue, 0, 0), false},
        {"the waste's top", cardPoint(kCardTypeHeap, kHeapColumnLeft, 0), true},
        {"the stock", stockPoint(), true},
        {"an empty foundation", cardPoint(kCardTypeCollect, 0, 0), false},
        {"the empty table", engine::Vec2(3, 3), false},
    };
    for (const Case& c : cases) {
        touchBegan(1, c.point.x, c.point.y);
        EXPECT_EQ(table->isHoldingTouch(), c.claimed) << c.name;
        touchCancelled(1, c.point.x, c.point.y);
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(tablelayertest::viewMismatch(table), "") << c.name;
    }
    EXPECT_TRUE(m_events.empty());
}

// While finger 1 holds the queen, finger 2 tries to drag an ace and finger 3 taps the stock. Both
// must be ignored from beginning to end, and finger 1 must still be able to complete its move.
TEST_F(TableLayerStage, RefusesASecondFingerAndLetsTheFirstFinish) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    layBase(data);
    relay();
    engine::Vec2 queen = cardPoint(kCardTypeQueue, 2, 0);
    engine::Vec2 target = cardPoint(kCardTypeQueue, 1, 1) + engine::Vec2(0, -tablelayout::R(92));
    touchBegan(1, queen.x, queen.y);
    // 20 units is beyond the tap limit of 10, so the queen is being dragged by the time the other
    // fingers arrive.
    touchMoved(1, queen.x + 20, queen.y);
    engine::Vec2 ace = cardPoint(kCardTypeQueue, 3, 0);
    touchBegan(2, ace.x, ace.y);
    touchMoved(2, ace.x + 100, ace.y + 100);
    touchEnded(2, ace.x + 100, ace.y + 100);
    // The other finger neither moved the run in hand nor ended it.
    ASSERT_EQ(table->getMoveNode()->getMoveColumnNodes().size(), 1u);
    EXPECT_TRUE(table->isHoldingTouch());
    // The cards in hand still come from column 2; had the second finger taken over, this would be
    // column 3.
    EXPECT_EQ(data->getMove()->getTmp()->getPreCardColumn(), 2);
    tap(stockPoint().x, stockPoint().y, 3);
    // The base position has two cards in the stock, so an unchanged count shows that the third
    // finger's tap turned nothing.
    EXPECT_EQ(data->getHeap()->getHeapRight()->getCount(), 2);
    touchMoved(1, target.x, target.y);
    touchEnded(1, target.x, target.y);
    ASSERT_TRUE(settle());
    EXPECT_EQ(takeEvents(), (Events{"move"}));
    // The king's column held two cards, and the queen makes three.
    EXPECT_EQ(data->getQueue()->getColumn(1)->getCount(), 3);
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// A cancel is not a drop. The model lets go of the cards at once, while the view still needs about
// a tenth of a second to fly them home, so the two are checked separately.
TEST_F(TableLayerStage, SendsCardsHomeWhenTheSystemCancelsTheTouch) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    layBase(data);
    relay();
    engine::Vec2 queen = cardPoint(kCardTypeQueue, 2, 0);
    touchBegan(1, queen.x, queen.y);
    touchMoved(1, queen.x + 150, queen.y - 200);
    touchCancelled(1, queen.x + 150, queen.y - 200);
    EXPECT_FALSE(table->isHoldingTouch());
    EXPECT_EQ(data->getMove()->getTmp()->getPreCardType(), kCardTypeNone);
    // The source column counts as animating until the returning card has landed; 0.11 s later the
    // move node is empty and the column is at rest.
    EXPECT_TRUE(table->getQueueNode()->getCardNodesIsAni(2));
    advance(0.11f);
    EXPECT_TRUE(table->getMoveNode()->getMoveColumnNodes().empty());
    EXPECT_FALSE(table->getQueueNode()->getCardNodesIsAni(2));
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");

    // A press on the stock acts on release, so cancelling it must leave both stock cards where
    // they are.
    touchBegan(1, stockPoint().x, stockPoint().y);
    touchCancelled(1, stockPoint().x, stockPoint().y);
    EXPECT_FALSE(table->isHoldingTouch());
    EXPECT_EQ(data->getMove()->getTmp()->getPreCardType(), kCardTypeNone);
    ASSERT_TRUE(settle());
    EXPECT_EQ(data->getHeap()->getHeapRight()->getCount(), 2);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- callbacks and score ---------------------------------------------------------------------

namespace {

// Splits the callbacks by time: those made during the touch itself, and those that wait for an
// animation to end. Joining the two lists would hide a callback that comes too early or too late.
struct MoveCase {
    const char* name;
    std::function<void(TableData*)> lay;
    std::function<void()> act;
    Events atOnce;     // right after the touch
    Events afterwards; // once everything has settled
};

} // namespace

// Exposing a face-down card gives +5, reaching a foundation +10 and leaving the waste for the
// tableau +5; other moves between piles give nothing. The points for an exposed card come before
// "move" and those for the destination after it, so a drag that does both reports +5, move, +10.
TEST_F(TableLayerStage, ReportsEachKindOfMoveWithItsPointsInOrder) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    // A drop on a tableau column aims one card step lower, where the new card would lie. Cards in
    // the other piles share one spot, so they need no offset.
    auto onto = [this](CardType type, int column, int index) {
        return cardPoint(type, column, index) + engine::Vec2(0, type == kCardTypeQueue ? -tablelayout::R(92) : 0);
    };
    auto dragCard = [this](CardType type, int column, int index, engine::Vec2 to) {
        drag(cardPoint(type, column, index), to);
    };
    // Column 0's card is the last face-down one; the stock keeps a move in the hint list.
    auto lastDown = [](TableData* d) { rulestest::setColumn(d, 1, {id(1, 13)}, 0); };
    // No move is left once column 0's ace is up: the stock and waste are empty, column 1 keeps a
    // face-down card.
    auto noMoveLeft = [](TableData* d) {
        // Columns 2 to 4 of the base position still offer moves, so they have to go first. Once
        // the ace has left, a nine of suit 2 and a five of suit 4 are on top; neither fits on the
        // other or on a foundation that holds just an ace.
        rulestest::clearTableau(d);
        rulestest::setColumn(d, 0, {id(2, 9), id(1, 1)}, 1);
        rulestest::setColumn(d, 1, {id(3, 3), id(4, 5)}, 1);
        rulestest::setStock(d, {});
        rulestest::setWaste(d, {});
    };
    MoveCase cases[] = {
        {"tableau to foundation, exposing the last face-down card", lastDown,
         [&]() { dragCard(kCardTypeQueue, 0, 1, cardPoint(kCardTypeCollect, 0, 0)); }, {"+5", "move", "+10"},
         {"winAuto"}},
        {"tableau to foundation, exposing a card", nullptr,
         [&]() { dragCard(kCardTypeQueue, 0, 1, cardPoint(kCardTypeCollect, 2, 0)); }, {"+5", "move", "+10"}, {}},
        {"waste to tableau", nullptr,
         [&]() { dragCard(kCardTypeHeap, kHeapColumnLeft, 0, onto(kCardTypeQueue, 1, 1)); }, {"move", "+5"}, {}},
        {"tableau to tableau", nullptr,
         [&]() { dragCard(kCardTypeQueue, 2, 0, onto(kCardTypeQueue, 1, 1)); }, {"move"}, {}},
        {"foundation to tableau",
         [](TableData* d) {
             // Foundation 1 gets suit 1 from the ace to the queen, twelve cards, so its top is
             // index 11. That queen is then dragged onto the king of suit 2 laid in column 2.
             rulestest::setFoundation(d, 1, 1, 12);
             rulestest::setColumn(d, 2, {id(2, 13)}, 0);
         },
         [&]() { dragCard(kCardTypeCollect, 1, 11, onto(kCardTypeQueue, 2, 0)); }, {"move"}, {}},
        {"a run of two over a foundation is the tableau's to take",
         [](TableData* d) {
             // The two of suit 1 would fit on this foundation by itself, but it is picked up with
             // an ace on top of it. A foundation takes one card at a time, so the pair goes back
             // and nothing is reported.
             rulestest::setFoundation(d, 0, 1, 1);
             rulestest::setColumn(d, 2, {id(1, 2), id(2, 1)}, 0);
         },
         [&]() { dragCard(kCardTypeQueue, 2, 0, cardPoint(kCardTypeCollect, 0, 0)); }, {}, {}},
        {"a tap onto a foundation", nullptr, [&]() { tap(cardPoint(kCardTypeQueue, 3, 0).x, cardPoint(kCardTypeQueue, 3, 0).y); },
         {"move", "+10"}, {}},
        {"a tap that exposes a card", nullptr,
         [&]() { tap(cardPoint(kCardTypeQueue, 0, 1).x, cardPoint(kCardTypeQueue, 0, 1).y); }, {"+5", "move", "+10"},
         {}},
        {"a tap that fits nowhere", nullptr,
         [&]() { tap(cardPoint(kCardTypeQueue, 4, 0).x, cardPoint(kCardTypeQueue, 4, 0).y); }, {}, {}},
        {"a drag that lands nowhere", nullptr, [&]() { dragCard(kCardTypeQueue, 2, 0, engine::Vec2(40, 40)); }, {}, {}},
        {"a drop that leaves no move", noMoveLeft,
         [&]() { dragCard(kCardTypeQueue, 0, 1, cardPoint(kCardTypeCollect, 0, 0)); }, {"+5", "move", "+10", "lose"},
         {}},
        {"a tap that leaves no move", noMoveLeft,
         [&]() { tap(cardPoint(kCardTypeQueue, 0, 1).x, cardPoint(kCardTypeQueue, 0, 1).y); }, {"+5", "move", "+10"},
         {"lose"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        layBase(data);
        if (c.lay) c.lay(data);
        relay();
        c.act();
        // Must come before settle(), and it also empties the list, so the second check sees only
        // what the animations brought. The two losing cases differ in just this: a drag reports
        // "lose" at once, a tap only after its flight.
        EXPECT_EQ(takeEvents(), c.atOnce);
        ASSERT_TRUE(settle());
        EXPECT_EQ(takeEvents(), c.afterwards);
        EXPECT_EQ(tablelayertest::viewMismatch(table), "");
    }
}

namespace {

// The drop step itself, for targets the views never offer.
class DropProbe : public TableLayer {
public:
    using TableLayer::moveEnd;
};

} // namespace

// Calls the drop step directly with targets that a real drag would not produce. The model has to
// refuse each one, leave the history untouched and have the card sent back to its column.
TEST_F(TableLayerStage, SendsADropTheModelRefusesHomeWithNothingReported) {
    auto* probe = engine::createAutoreleased<DropProbe>(TableData::create(tablelayertest::storedDeal()),
                                                        tablelayertest::kTopBar, tablelayertest::kBottomBar,
                                                        tablelayertest::kTableWidth);
    ASSERT_NE(adopt(probe), nullptr);
    ASSERT_TRUE(untilPlaying());
    ASSERT_TRUE(settle());
    TableData* data = probe->getTableData();
    // Each target breaks one rule for the queen held from column 2. Column 1 has two cards, so
    // index 5 is beyond its top; column 2 is where the queen came from; foundation 0 is empty, so
    // only index 0 would match its count.
    struct Case {
        const char* name;
        CardType type;
        int column;
        int index;
    } cases[] = {
        {"an index past the target's top", kCardTypeQueue, 1, 5},
        {"the source pile itself", kCardTypeQueue, 2, 1},
        {"a foundation index that is not its count", kCardTypeCollect, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layBase(data);
        relay();
        m_events.clear();
        engine::Vec2 queen = cardPoint(kCardTypeQueue, 2, 0);
        touchBegan(1, queen.x, queen.y);
        ASSERT_TRUE(probe->isHoldingTouch());
        probe->moveEnd(c.type, c.column, c.index);
        EXPECT_TRUE(data->getMove()->getMoveColumns().empty());
        // The queen is already on its way home although the finger is still down, so the return
        // comes from moveEnd and not from the cancel that follows.
        EXPECT_TRUE(probe->getQueueNode()->getCardNodesIsAni(2));
        // moveEnd was called without a touchEnded, so the touch is still open and has to be closed
        // before the next case begins one with the same id.
        touchCancelled(1, queen.x, queen.y);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(m_events.empty());
        EXPECT_EQ(data->getQueue()->getColumn(2)->getCount(), 1);
        EXPECT_EQ(tablelayertest::viewMismatch(probe), "");
    }
}

TEST_F(TableLayerStage, ShowsTheWinAutoOfferOnlyWhenTheLastFlipEnds) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layBase(table->getTableData());
    // Leaves the nine in column 0 as the only face-down card on the table, so exposing it is what
    // brings the offer.
    rulestest::setColumn(table->getTableData(), 1, {id(1, 13)}, 0);
    relay();
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    EXPECT_EQ(takeEvents(), (Events{"+5", "move", "+10"}));
    // The offer must wait for the flip. Nothing has come 0.09 s after the drop, and by 0.12 s it
    // has been made.
    advance(0.09f);
    EXPECT_TRUE(m_events.empty());
    advance(0.03f);
    EXPECT_EQ(takeEvents(), (Events{"winAuto"}));
}

// Plays a drop that would report points, a move and a loss, then an undo and a hint, with no
// listener set. An empty std::function throws if called, so each place that reports must test its
// callback first.
TEST_F(TableLayerStage, PlaysOnWithEveryCallbackUnset) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    table->addMovesCallback = nullptr;
    table->winAutoCallback = nullptr;
    table->winCallback = nullptr;
    table->loseCallback = nullptr;
    table->updateScoreCallback = nullptr;
    TableData* data = table->getTableData();
    layBase(data);
    rulestest::clearTableau(data);
    rulestest::setColumn(data, 0, {id(2, 9), id(1, 1)}, 1);
    rulestest::setColumn(data, 1, {id(3, 3), id(4, 5)}, 1);
    rulestest::setStock(data, {});
    rulestest::setWaste(data, {});
    relay();
    drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(table->undo());
    ASSERT_TRUE(settle());
    // The undo has put the ace back on column 0, so there is a move to hint at again. The hint is
    // left running for a second and then closed, and the view must match the model afterwards.
    table->hint(true);
    advance(1.0f);
    table->closeHint();
    ASSERT_TRUE(settle());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// The model already has the ace on foundation 0 when the tap returns, and its node exists there
// but stays hidden while the flying copy is on its way. On landing, about 0.1 s later, the node is
// shown and the effect starts.
TEST_F(TableLayerStage, LandsTheTappedCardOnAFoundationWithItsEffect) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layBase(table->getTableData());
    relay();
    engine::Vec2 ace = cardPoint(kCardTypeQueue, 3, 0);
    tap(ace.x, ace.y);
    EXPECT_TRUE(table->getCollectEffects().empty());
    EXPECT_FALSE(table->getCollectNode()->getCardNodes(0, 0).front()->isVisible());
    advance(0.11f);
    EXPECT_EQ(table->getCollectEffects().size(), 1u);
    EXPECT_TRUE(table->getCollectNode()->getCardNodes(0, 0).front()->isVisible());
}

TEST_F(TableLayerStage, ShakesARefusedTapInPlace) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    layBase(table->getTableData());
    relay();
    engine::Vec2 nine = cardPoint(kCardTypeQueue, 4, 0);
    tap(nine.x, nine.y);
    // A refused card does not pass through the move node. It shakes as a node of its own column,
    // so it stays visible there while it animates.
    EXPECT_TRUE(table->getMoveNode()->getMoveColumnNodes().empty());
    CardNode* node = table->getQueueNode()->getCardNodes(4, 0).front();
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->getIsAni());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(tablelayertest::viewMismatch(table), "");
}

// --- undo ------------------------------------------------------------------------------------

TEST_F(TableLayerStage, UndoesEachKindOfMoveWithItsPoints) {
    // Undoing costs 2 points, reported first, and then takes back what the move earned in reverse
    // order: +5, +10 becomes -2, -10, -5. A move that earned nothing costs just the 2.
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    struct Case {
        const char* name;
        std::function<void()> move;
        Events undone;
    } cases[] = {
        {"waste to tableau",
         [&]() { drag(cardPoint(kCardTypeHeap, 0, 0), cardPoint(kCardTypeQueue, 1, 1) + engine::Vec2(0, -tablelayout::R(92))); },
         {"-2", "-5"}},
        {"tableau to foundation exposing a card",
         [&]() { drag(cardPoint(kCardTypeQueue, 0, 1), cardPoint(kCardTypeCollect, 0, 0)); }, {"-2", "-10", "-5"}},
        {"a tap onto a foundation", [&]() { tap(cardPoint(kCardTypeQueue, 3, 0).x, cardPoint(kCardTypeQueue, 3, 0).y); },
         {"-2", "-10"}},
        {"tableau to tableau", [&]() { drag(cardPoint(kCardTypeQueue, 2, 0), cardPoint(kCardTypeQueue, 1, 1) + engine::Vec2(0, -tablelayout::R(92))); },
         {"-2"}},
        {"a stock turn", [&]() { tap(stockPoint().x, stockPoint().y); }, {"-2"}},
        {"a recycle",
         [&]() {
             // The stock has two cards and each tap turns one, so two taps empty it and the third
             // recycles the waste. Each has to settle before the next, or the tap would meet a
             // pile that is still moving.
             tap(stockPoint().x, stockPoint().y);
             ASSERT_TRUE(settle());
             tap(stockPoint().x, stockPoint().y);
             ASSERT_TRUE(settle());
             tap(stockPoint().x, stockPoint().y);
         },
         {"-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layBase(data);
        relay();
        // The position before the move, card by card.
        std::vector<std::vector<int>> before;
        // Reads the pile types by number, each with its own count of columns: seven for the
        // tableau, two for stock and waste, four for the foundations.
        for (int t : {1, 2, 3})
            for (int col = 0; col < (t == 1 ? 7 : t == 2 ? 2 : 4); ++col)
                before.push_back(rulestest::idsOf(data->getCards(t, col, 0)));
        c.move();
        ASSERT_TRUE(settle());
        // Throws away what the move itself reported, so that the next check sees only the
        // callbacks of the undo.
        takeEvents();
        EXPECT_TRUE(table->undo());
        EXPECT_EQ(takeEvents(), c.undone);
        ASSERT_TRUE(settle());
        // This case makes three moves and undoes only the last, so the position recorded at the
        // start does not apply. What comes back is the moment before the recycle: the queen and
        // two turned cards in the waste, three in all, and no stock.
        if (std::string(c.name) == "a recycle") {
            EXPECT_EQ(data->getHeap()->getHeapLeft()->getCount(), 3);
            EXPECT_EQ(data->getHeap()->getHeapRight()->getCount(), 0);
        } else {
            std::vector<std::vector<int>> after;
            for (int t : {1, 2, 3})
                for (int col = 0; col < (t == 1 ? 7 : t == 2 ? 2 : 4); ++col)
                    after.push_back(rulestest::idsOf(data->getCards(t, col, 0)));
            EXPECT_EQ(after, before);
        }
        // Comparing ids says nothing about which way a card faces. The nine under column 0's ace
        // must be face down again after the move that exposed it is undone.
        EXPECT_FALSE(data->getQueue()->getColumn(0)->getCardList().front()->getIsForward());
        EXPECT_EQ(tablelayertest::viewMismatch(table), "");
    }
}

// Tries undo during the deal, with no history, while a column animates and while a touch holds
// cards. Each refusal must change nothing and report nothing, so that the undo at the end still
// works.
TEST_F(TableLayerStage, RefusesAnUndoItCannotPlay) {
    TableLayer* table = addTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    advance(1.0f);
    EXPECT_FALSE(table->isUndoValid()) << "during the deal";
    EXPECT_FALSE(table->undo());
    ASSERT_TRUE(untilPlaying());
    ASSERT_TRUE(settle());
    m_events.clear();
    layBase(data);
    relay();
    EXPECT_FALSE(table->undo()) << "with an empty history";
    // The tap's flight is still on its way into column 1.
    tap(cardPoint(kCardTypeQueue, 2, 0).x, cardPoint(kCardTypeQueue, 2, 0).y);
    // Drops the "move" reported by the tap, so that the empty list checked at the end speaks for
    // the refused undos alone.
    takeEvents();
    EXPECT_FALSE(table->isUndoValid()) << "while the column animates";
    EXPECT_FALSE(table->undo());
    ASSERT_TRUE(settle());
    engine::Vec2 ace = cardPoint(kCardTypeQueue, 3, 0);
    // By now the history holds the queen's move and nothing is animating, so the held ace is the
    // only reason left to refuse.
    touchBegan(1, ace.x, ace.y);
    EXPECT_FALSE(table->undo()) << "while a touch holds cards";
    touchCancelled(1, ace.x, ace.y);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(m_events.empty());
    // With the touch gone the queen's move can be undone after all, which shows that the refusals
    // did not use up its history entry.
    EXPECT_TRUE(table->undo());
}
