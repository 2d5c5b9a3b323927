// The stock and waste view: turns onto the fan, the recycle and both undos on their schedules,
// the stock's deal from beyond the window, the fan's places, the hit tests, the waste's shake and
// the identities handed out before the automatic finish.
#include <gtest/gtest.h>

#include <set>

#include "engine/media/Sprite.h"
#include "game/rules/HeapData.h"
#include "game/table/HeapNode.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// Consecutive ids from bottom to top: range(20, 5) is 20 to 24, with 24 the top card of a pile.
std::vector<int> range(int from, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(from + i);
    return ids;
}

// Fixture for the stock and waste tests. The waste is column 0 on the left, fanned so that its top
// card sits at x = 0 and older ones further left; the stock is column 1.
class HeapNodeTest : public TableStage {
protected:
    // The pair at the upper right corner of a window-wide table, its stock filled from the model.
    HeapNode* placeHeap(const std::vector<int>& stock, const std::vector<int>& waste = {}) {
        HeapData* data = HeapData::create();
        // Takes out whatever the new model holds from index 0 on, so the stock gets exactly the
        // given cards. The second argument of makeCards turns that many face down, here the whole
        // stock.
        data->moveOutCards(kHeapColumnRight, 0);
        data->moveInCards(makeCards(stock, static_cast<int>(stock.size())), kHeapColumnRight, 0);
        m_table = engine::Node::create();
        m_table->setContentSize(engine::Size(winW(), winH()));
        m_scene->addChild(m_table);
        HeapNode* heap = HeapNode::create(data);
        heap->setPosition(winW(), winH() - R(40));
        m_table->addChild(heap);
        heap->createCardNodes(makeCards(waste), kHeapColumnLeft, 0);
        heap->setCardNodesVisible(kHeapColumnRight, 0, true);
        return heap;
    }
    static std::vector<float> wasteXs(HeapNode* heap) {
        std::vector<float> xs;
        for (CardNode* node : heap->getCardNodes(kHeapColumnLeft, 0)) xs.push_back(node->getPositionX());
        return xs;
    }
    static float fan() { return R(94); }
    engine::Node* m_table = nullptr;
};

class HeapNodeTabletTest : public TabletStage {};

} // namespace

TEST_F(HeapNodeTest, TurnsFanTheNewCardsTogether) {
    // Card k appears at 0.2 + 0.1 k s, so three cards show at 0.2, 0.3 and 0.4. The reported time
    // is 0.2 s per card, 0.6 for three, and so can run past the last appearance.
    struct Case {
        int n;
        std::vector<float> shownAt; // per new card
        float report;
    } cases[] = {
        {1, {0.2f}, 0.2f},
        {2, {0.2f, 0.3f}, 0.4f},
        {3, {0.2f, 0.3f, 0.4f}, 0.6f},
    };
    for (const auto& c : cases) {
        HeapNode* heap = placeHeap(range(1, 10), range(20, 5));
        CardList turned;
        // Top of the stock first: ids 10, 9, 8 for a turn of three. The first one ends lowest
        // among the new cards, which the check of waste.at(5) confirms.
        for (int k = 0; k < c.n; ++k) turned.pushBack(makeCards({10 - k}).at(0));
        EXPECT_FLOAT_EQ(heap->turn(turned), c.report) << c.n;
        // The new nodes are already in the waste here, though still hidden, so this one list
        // serves for the whole schedule.
        CardNodeList waste = heap->getCardNodes(kHeapColumnLeft, 0);
        ASSERT_EQ(waste.size(), 5u + c.n);
        float last = c.shownAt.back();
        // Steps frame by frame; the 0.001 s margin absorbs the rounding of the summed steps. The
        // waste counts as animating until the last card shows, not until the reported time.
        for (float t = kDt; t <= last + 0.001f; t += kDt) {
            run(kDt);
            for (int k = 0; k < c.n; ++k)
                EXPECT_EQ(waste.at(5 + k)->isVisible(), t >= c.shownAt[k] - 0.001f) << c.n << " card " << k << " at " << t;
            EXPECT_EQ(heap->getCardNodesIsAni(kHeapColumnLeft), t < last - 0.001f) << c.n << " at " << t;
        }
        // Fanned together at the last card's time, the stock's turned nodes gone.
        std::vector<float> xs = wasteXs(heap);
        int count = static_cast<int>(xs.size());
        for (int i = 0; i < count; ++i) {
            // Only the last three nodes spread. With eight cards, nodes 5, 6 and 7 stand at -2, -1
            // and 0 steps, and nodes 0 to 4 share -2.
            float want = i >= count - 3 ? -fan() * (count - 1 - i) : -2 * fan();
            EXPECT_NEAR(xs[i], want, 1e-3) << c.n << " node " << i;
        }
        EXPECT_EQ(heap->getCardNodes(kHeapColumnRight, 0).size(), 10u - c.n) << c.n;
        EXPECT_EQ(waste.at(5)->getCardID(), 10);
        m_table->removeFromParent();
    }
}

TEST_F(HeapNodeTest, RecycleSendsTheWasteBackCardByCard) {
    HeapNode* heap = placeHeap({}, range(1, 24));
    CardNodeList waste = heap->getCardNodes(kHeapColumnLeft, 0);
    // The report is 0.2 s per card, 24 * 0.2 = 4.8, although the cards leave only 0.1 s apart.
    EXPECT_FLOAT_EQ(heap->turnBack(makeCards(range(1, 24), 24)), 4.8f);
    // Card i from the top leaves at 0.1 i s.
    std::vector<int> leftAtFrame(24, -1);
    int frame = 0;
    auto check = [&] {
        // The list was copied before the recycle and still names the nodes after they leave; a
        // missing parent tells that one has gone. Card 0 is the top one, at(23). Only the first
        // frame at which a card is seen gone is recorded.
        for (int i = 0; i < 24; ++i)
            if (leftAtFrame[i] < 0 && !waste.at(23 - i)->getParent()) leftAtFrame[i] = frame;
    };
    check();
    while (frame < 260) {
        run(kDt);
        ++frame;
        check();
        // Frame 250 is 2.5 s: the last card leaves at 23 * 0.1 = 2.3 s and the stock stays locked
        // for another 0.2 s.
        if (frame == 249) {
            EXPECT_TRUE(heap->getCardNodesIsAni(kHeapColumnRight));
        }
        if (frame == 250) {
            EXPECT_FALSE(heap->getCardNodesIsAni(kHeapColumnRight));
        }
    }
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(leftAtFrame[i], i * 10, 1) << i;
    EXPECT_TRUE(heap->getCardNodes(kHeapColumnLeft, 0).empty());
    CardNodeList stock = heap->getCardNodes(kHeapColumnRight, 0);
    ASSERT_EQ(stock.size(), 24u);
    for (CardNode* node : stock) {
        EXPECT_TRUE(node->isVisible());
        EXPECT_FALSE(node->getIsForward());
    }
    EXPECT_EQ(takeSounds().turn, 24);
}

TEST_F(HeapNodeTest, UndoOfATurnPutsTheCardsBackAndReFans) {
    HeapNode* heap = placeHeap(range(1, 4), range(20, 6));
    CardList back = makeCards({25, 24}, 2);
    heap->undoTurn(back);
    // The top card leaves at once; the stock's new nodes are locked until they have flipped.
    EXPECT_EQ(heap->getCardNodes(kHeapColumnLeft, 0).size(), 5u);
    EXPECT_EQ(heap->getCardNodes(kHeapColumnRight, 0).size(), 6u);
    EXPECT_TRUE(heap->getCardNodesIsAni(kHeapColumnRight));
    EXPECT_FALSE(heap->getCardNodesIsAni(kHeapColumnLeft));
    run(0.3f);
    EXPECT_FALSE(heap->getCardNodesIsAni(kHeapColumnRight));
    EXPECT_EQ(heap->getCardNodes(kHeapColumnLeft, 0).size(), 4u);
    std::vector<float> xs = wasteXs(heap);
    EXPECT_NEAR(xs[3], 0, 1e-3);
    EXPECT_NEAR(xs[2], -fan(), 1e-3);
    EXPECT_NEAR(xs[1], -2 * fan(), 1e-3);
    // More cards than the waste holds: the waste side does nothing.
    heap->undoTurn(makeCards(range(30, 5)));
    EXPECT_EQ(heap->getCardNodes(kHeapColumnLeft, 0).size(), 4u);
}

TEST_F(HeapNodeTest, UndoOfARecycleRebuildsTheFan) {
    HeapNode* heap = placeHeap(range(1, 5));
    CardList waste = makeCards(range(1, 5));
    heap->undoTurnBack(waste);
    CardNodeList nodes = heap->getCardNodes(kHeapColumnLeft, 0);
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_TRUE(heap->getCardNodesIsAni(kHeapColumnLeft));
    // The waste unlocks within 0.6 s, but the fan and the emptied stock are checked only after 1.1
    // s in all.
    run(0.6f);
    EXPECT_FALSE(heap->getCardNodesIsAni(kHeapColumnLeft));
    run(0.5f);
    EXPECT_TRUE(heap->getCardNodes(kHeapColumnRight, 0).empty());
    std::vector<float> xs = wasteXs(heap);
    std::vector<float> want = {-2 * fan(), -2 * fan(), -2 * fan(), -fan(), 0};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-3) << i;
    for (CardNode* node : nodes) EXPECT_TRUE(node->isVisible());
}

TEST_F(HeapNodeTest, TheStockArrivesFromBeyondTheNearEdge) {
    for (bool left : {false, true}) {
        setLeftHand(left);
        HeapNode* heap = placeHeap(range(1, 24));
        HeapRightNode* stock = heap->getHeapRightNode();
        takeSounds();
        // 23 gaps of 0.04 s give 0.92 s, and 1.5 s more bring the last card home: 2.42. The left
        // hand mirrors the start, with x and rotation changing sign.
        EXPECT_FLOAT_EQ(heap->deal(), 2.42f) << left;
        CardNodeList nodes = stock->getCardNodes(0);
        EXPECT_NEAR(nodes.at(0)->getPositionX(), left ? -557.04f : 557.04f, 0.01) << left;
        EXPECT_FLOAT_EQ(nodes.at(0)->getRotation(), left ? -90.0f : 90.0f) << left;
        for (CardNode* node : nodes) EXPECT_TRUE(node->isVisible());
        // The first card's sound comes 1.0 s into its flight, each further one 0.04 s later.
        run(0.99f);
        EXPECT_EQ(takeSounds().deal, 0) << left;
        run(0.02f);
        EXPECT_EQ(takeSounds().deal, 1) << left;
        // 0.99 + 0.02 + 1.45 = 2.46 s, just past the end, so the 23 remaining sounds have come and
        // the cards lie at rest.
        run(1.45f);
        EXPECT_EQ(takeSounds().deal, 23) << left;
        for (CardNode* node : nodes) {
            EXPECT_NEAR(node->getPositionX(), 0, 1e-3) << left;
            EXPECT_NEAR(node->getRotation(), 0, 1e-3) << left;
        }
        m_table->removeFromParent();
    }
}

TEST_F(HeapNodeTest, TheFanShowsAtMostThreePlaces) {
    for (int n = 1; n <= 5; ++n) {
        HeapNode* heap = placeHeap({}, range(1, n));
        std::vector<float> xs = wasteXs(heap);
        std::set<int> distinct;
        for (int i = 0; i < n; ++i) {
            // Five cards get -2, -2, -2, -1, 0 and two cards get -1, 0, hence at most three
            // distinct places.
            int factor = (n > 3 && i < n - 3) ? -2 : i + 1 - n;
            EXPECT_NEAR(xs[i], fan() * factor, 1e-3) << n << "/" << i;
            distinct.insert(static_cast<int>(std::lround(xs[i])));
        }
        EXPECT_EQ(distinct.size(), static_cast<size_t>(std::min(n, 3))) << n;
        m_table->removeFromParent();
    }
    HeapNode* heap = placeHeap({1});
    EXPECT_NEAR(heap->getHeapLeftNode()->getPositionX(), -R(375), 1e-3);
    EXPECT_NEAR(heap->getHeapRightNode()->getPositionX(), -R(147), 1e-3);
    setLeftHand(true);
    heap->updateLeftHand();
    // The waste is not simply mirrored: two fan steps, the width of a full fan, come on top of the
    // R(375) from the left edge. The stock has no such extra.
    EXPECT_NEAR(heap->getHeapLeftNode()->getPositionX(), R(375) - winW() + 2 * R(94), 1e-3);
    EXPECT_NEAR(heap->getHeapRightNode()->getPositionX(), R(147) - winW(), 1e-3);
    EXPECT_FLOAT_EQ(heap->getCardNodes(kHeapColumnRight, 0).at(0)->getDiSprite()->getRotationSkewY(), -180);
}

TEST_F(HeapNodeTest, OnlyTheTopCardAndTheStockAnswerTouches) {
    HeapNode* heap = placeHeap(range(1, 3), range(10, 3));
    engine::Vec2 stock = heap->getCardNodePosition(kHeapColumnRight, 0, true) - engine::Vec2(0, R(100));
    engine::Vec2 top = heap->getCardNodePosition(kHeapColumnLeft, 2, true) - engine::Vec2(0, R(100));
    engine::Vec2 second = heap->getCardNodePosition(kHeapColumnLeft, 1, true) - engine::Vec2(R(60), R(100));
    // A hit gives the pile and the index of its top card, which is 2 in both piles here. A miss
    // leaves both values at -1.
    struct Case { const char* what; engine::Vec2 at; bool hit; int column, index; } cases[] = {
        {"waste top", top, true, 0, 2},
        {"second fanned card", second, false, -1, -1},
        {"stock", stock, true, 1, 2},
        {"above the piles", top + engine::Vec2(0, R(200)), false, -1, -1},
    };
    for (const auto& c : cases) {
        int column = -1, index = -1;
        EXPECT_EQ(heap->isMoveBegin(c.at, column, index), c.hit) << c.what;
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    int column = -1, index = -1;
    // An animation in either pile blocks the other too: the stock's flag stops a touch on the
    // waste, and the waste's shake stops one on the stock.
    heap->setCardNodesIsAni(kHeapColumnRight, 2, true);
    EXPECT_FALSE(heap->isMoveBegin(top, column, index)) << "stock animating";
    heap->setCardNodesIsAni(kHeapColumnRight, 0, false);
    heap->autoMoveCancel(kHeapColumnLeft, 2);
    EXPECT_FALSE(heap->isMoveBegin(stock, column, index)) << "waste shaking";
    // Lets the shake run out, otherwise its flag would still block the presses below.
    run(0.25f);

    // An empty stock is pressed with index -1 while the waste has cards, and not at all without.
    heap->removeCardNodesByIndex(kHeapColumnRight, 0);
    EXPECT_TRUE(heap->isMoveBegin(stock, column, index));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(index, -1);
    heap->removeCardNodesByIndex(kHeapColumnLeft, 0);
    column = index = -1;
    EXPECT_FALSE(heap->isMoveBegin(stock, column, index));
}

TEST_F(HeapNodeTest, TheWasteShakesAboutItsFanAndTheStockDoesNot) {
    HeapNode* heap = placeHeap(range(1, 3), range(10, 4));
    // getCardNodes returns the nodes from the given index up, so front() is the card at index 3,
    // the top one.
    CardNode* top = heap->getCardNodes(kHeapColumnLeft, 3).front();
    heap->autoMoveCancel(kHeapColumnRight, 2);
    EXPECT_FALSE(heap->getCardNodesIsAni(kHeapColumnRight));
    heap->autoMoveCancel(kHeapColumnLeft, 3);
    run(0.05f);
    EXPECT_NEAR(top->getPositionX(), -6, 1e-3);
    EXPECT_TRUE(top->getIsAni());
    run(0.1f);
    EXPECT_FALSE(top->getIsAni());
    run(0.1f);
    EXPECT_NEAR(top->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(heap->getCardNodes(kHeapColumnLeft, 2).front()->getPositionX(), -fan(), 1e-3);
}

TEST_F(HeapNodeTest, PreWinGivesTheBlanksTheirCardsBottomFirst) {
    HeapNode* heap = placeHeap({5, 0, 7, 0, 0});
    // Id 0 marks a blank. The cards go to the blanks at index 1 and 3; the one at 4 stays blank
    // because the list has run out, and the known cards 5 and 7 keep their ids.
    heap->preWin(makeCards({cardId(2, 4), cardId(3, 9)}));
    std::vector<int> ids;
    for (CardNode* node : heap->getCardNodes(kHeapColumnRight, 0)) ids.push_back(node->getCardID());
    EXPECT_EQ(ids, (std::vector<int>{5, cardId(2, 4), 7, cardId(3, 9), 0}));
    heap->preWin(CardList());
    EXPECT_EQ(heap->getCardNodes(kHeapColumnRight, 4).front()->getCardID(), 0);

    // The finish finds a card in the waste before the stock and removes it when it flies.
    heap->createCardNodes(makeCards({cardId(1, 2)}), kHeapColumnLeft, 0);
    std::vector<CardNum> tops = {1, 0, 0, 0};
    engine::Vec2 at;
    float delay = 0;
    ASSERT_TRUE(heap->win(makeCards({cardId(1, 2)}).at(0), tops, at, delay));
    // The waste node stays until this delay of 0.36 s is over, which the 0.4 s run at the end
    // covers.
    EXPECT_FLOAT_EQ(delay, 0.2f + 0.16f);
    EXPECT_EQ(at, heap->getCardNodePosition(kHeapColumnLeft, 0, true));
    ASSERT_TRUE(heap->win(makeCards({7}).at(0), tops, at, delay));
    // Card 7 lies at index 2, yet its position equals that of index 0: the stock's cards share one
    // place.
    EXPECT_EQ(at, heap->getCardNodePosition(kHeapColumnRight, 0, true));
    run(0.4f);
    EXPECT_TRUE(heap->getCardNodes(kHeapColumnLeft, 0).empty());
}

TEST_F(HeapNodeTabletTest, TabletPlacesUseTheTabletTable) {
    HeapData* data = HeapData::create();
    HeapNode* heap = HeapNode::create(data);
    m_scene->addChild(heap);
    EXPECT_NEAR(heap->getHeapLeftNode()->getPositionX(), -R(410), 1e-3);
    EXPECT_NEAR(heap->getHeapRightNode()->getPositionX(), -R(222), 1e-3);
    heap->createCardNodes(makeCards({1, 2, 3}), kHeapColumnLeft, 0);
    // Passing false asks for the position inside the waste: the lowest of three cards is two steps
    // of R(76) to the left.
    EXPECT_NEAR(heap->getCardNodePosition(kHeapColumnLeft, 0, false).x, -2 * R(76), 1e-3);
}

TEST_F(HeapNodeTest, ShuffleAndValidCardsRelabelInPlace) {
    HeapNode* heap = placeHeap({0, 0, 0}, {cardId(1, 1), cardId(1, 2)});
    auto hint = [](int column, int index, const std::vector<int>& ids) {
        HintData* h = HintData::create();
        h->setPreCardType(kCardTypeHeap);
        h->setPreCardColumn(column);
        h->setPreCardIndex(index);
        h->setCards(makeCards(ids));
        return h;
    };
    auto ids = [&](int column) {
        std::vector<int> out;
        for (CardNode* node : heap->getCardNodes(column, 0)) out.push_back(node->getCardID());
        return out;
    };
    // Rows build on one another: 40 and 41 stay once written. Only a hint of exactly one card,
    // with an index inside the pile, relabels; index 3 is past a stock of three, and two cards or
    // a null hint change nothing.
    struct Case { const char* what; HintData* hint; std::vector<int> stock, waste; } cases[] = {
        {"stock card", hint(kHeapColumnRight, 1, {40}), {0, 40, 0}, {1, 2}},
        {"waste card", hint(kHeapColumnLeft, 0, {41}), {0, 40, 0}, {41, 2}},
        {"two cards", hint(kHeapColumnLeft, 1, {42, 43}), {0, 40, 0}, {41, 2}},
        {"past the top", hint(kHeapColumnRight, 3, {44}), {0, 40, 0}, {41, 2}},
        {"no hint", nullptr, {0, 40, 0}, {41, 2}},
    };
    for (const auto& c : cases) {
        heap->shuffle(c.hint);
        EXPECT_EQ(ids(kHeapColumnRight), c.stock) << c.what;
        EXPECT_EQ(ids(kHeapColumnLeft), c.waste) << c.what;
    }
    // After a generated deal the stock's nodes take the identities the model fixed; the waste,
    // empty at that moment in a real deal, is left alone.
    HeapData* fixed = HeapData::create();
    fixed->moveOutCards(kHeapColumnRight, 0);
    fixed->moveInCards(makeCards({7, 8, 9}, 3), kHeapColumnRight, 0);
    // Gives the model a waste card 30 that the view must not take over.
    fixed->moveInCards(makeCards({30}), kHeapColumnLeft, 0);
    heap->setValidCards(fixed);
    EXPECT_EQ(ids(kHeapColumnRight), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(ids(kHeapColumnLeft), (std::vector<int>{41, 2}));
}
