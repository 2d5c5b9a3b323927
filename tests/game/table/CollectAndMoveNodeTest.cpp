// Foundations and carried runs: drops and lifts on the foundations, the flight of a carried run
// with its sound and removal, run identity, run layout and the carrier's log lines.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/rules/CollectData.h"
#include "game/table/CollectNode.h"
#include "game/table/MoveNode.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// Fixture for the foundation tests. The cases ask isMoveEnd where a carried card may land and
// isMoveBegin which card a touch lifts; both answer with a return value plus a column and an index
// passed in by the caller.
class CollectNodeTest : public TableStage {
protected:
    CollectNode* placeCollect() {
        CollectNode* collect = CollectNode::create(CollectData::create());
        collect->setPosition(0, winH() - R(40));
        m_scene->addChild(collect);
        return collect;
    }
    static CardNode* carried(int id) { return CardNode::create(makeCards({id}).at(0), kCardTypeNone, false, -1, -1); }
};

class MoveNodeTest : public TableStage {
protected:
    // The carrier's own lines among whatever else was logged.
    static std::vector<std::string> carrierLines(const engine::LogCapture& capture) {
        std::vector<std::string> lines;
        // Matches on the part that the create, remove and auto-remove messages share, so lines
        // logged by the stage or the engine do not disturb the exact comparisons.
        for (const std::string& line : capture.lines())
            if (line.find("MoveColumnNode") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

} // namespace

TEST_F(CollectNodeTest, DropsBuildUpBySuitFromTheAce) {
    CollectNode* collect = placeCollect();
    collect->createCardNodes(makeCards({cardId(3, 1)}), 1, 0);
    engine::Vec2 slot0 = collect->getCardNodePosition(0, 0, true);
    engine::Vec2 slot1 = collect->getCardNodePosition(1, 0, true);
    engine::Vec2 slot2 = collect->getCardNodePosition(2, 0, true);
    // Half way between foundations 2 and 3 the card overlaps both empty slots.
    engine::Vec2 between23 = (slot2 + collect->getCardNodePosition(3, 0, true)) * 0.5f;
    // A refused drop must leave column and index at -1. On success index is the place the card
    // would take: 0 on an empty foundation, 1 for the two of suit 3 on its ace. Over two empty
    // slots the lower column wins, so the half-way point gives 2, not 3.
    struct Case { const char* what; engine::Vec2 at; int card; bool ok; int column, index; } cases[] = {
        {"ace on an empty foundation", slot0 + engine::Vec2(R(30), -R(60)), cardId(2, 1), true, 0, 0},
        {"ace over two empty slots", between23, cardId(4, 1), true, 2, 0},
        {"two of the suit on its ace", slot1, cardId(3, 2), true, 1, 1},
        {"two of another suit", slot1, cardId(1, 2), false, -1, -1},
        {"three on the ace", slot1, cardId(3, 3), false, -1, -1},
        {"two on an empty foundation", slot0, cardId(2, 2), false, -1, -1},
        {"ace far from every slot", slot0 - engine::Vec2(0, R(800)), cardId(2, 1), false, -1, -1},
    };
    for (const auto& c : cases) {
        int column = -1, index = -1;
        EXPECT_EQ(collect->isMoveEnd(c.at, carried(c.card), 0, column, index), c.ok) << c.what;
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    // The same two was accepted on this ace above, so the refusal comes from the animation flag
    // alone.
    collect->setCardNodesIsAni(1, 0, true);
    int column = -1, index = -1;
    EXPECT_FALSE(collect->isMoveEnd(slot1, carried(cardId(3, 2)), 0, column, index)) << "animating";
}

TEST_F(CollectNodeTest, OnlyAStillTopCardIsLifted) {
    CollectNode* collect = placeCollect();
    collect->createCardNodes(makeCards({cardId(1, 1), cardId(1, 2)}), 2, 0);
    collect->createCardNodes(makeCards({cardId(1, 3)}), 2, 5); // not at the top: ignored
    EXPECT_EQ(collect->getCardNodes(2, 0).size(), 2u);
    for (CardNode* node : collect->getCardNodes(2, 0)) EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);
    // The touch is taken R(100) below the card's position, which puts it on the card's face. Index
    // 1 is the top one of the two cards.
    engine::Vec2 on2 = collect->getCardNodePosition(2, 1, true) - engine::Vec2(0, R(100));
    int column = -1, index = -1;
    EXPECT_TRUE(collect->isMoveBegin(on2, column, index));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(index, 1);
    column = index = -1;
    EXPECT_FALSE(collect->isMoveBegin(collect->getCardNodePosition(0, 0, true) - engine::Vec2(0, R(100)), column, index))
        << "empty foundation";
    // The cancel shake has moved the card aside to x = -6 after 0.05 s. After 0.15 s the card can
    // be lifted again, and by 0.25 s it must be back at 0.
    collect->autoMoveCancel(2, 1);
    EXPECT_FALSE(collect->isMoveBegin(on2, column, index)) << "shaking";
    run(0.05f);
    EXPECT_NEAR(collect->getCardNodes(2, 1).front()->getPositionX(), -6, 1e-3);
    run(0.1f);
    EXPECT_TRUE(collect->isMoveBegin(on2, column, index));
    run(0.1f);
    EXPECT_NEAR(collect->getCardNodes(2, 1).front()->getPositionX(), 0, 1e-3);
}

TEST_F(CollectNodeTest, LeftHandPutsFoundationZeroRightmost) {
    CollectNode* collect = placeCollect();
    EXPECT_NEAR(collect->getColumnNode(0)->getPositionX(), R(147), 1e-3);
    // Columns start at 147 and stand 221 apart before scaling: 147 + 3 * 221 = 810 for the last
    // one. With the left hand, foundation 0 takes the mirrored place, 147 from the right edge.
    EXPECT_NEAR(collect->getColumnNode(3)->getPositionX(), R(147 + 3 * 221), 1e-3);
    setLeftHand(true);
    collect->updateLeftHand();
    EXPECT_NEAR(collect->getColumnNode(0)->getPositionX(), winW() - R(147), 1e-3);
    EXPECT_EQ(collect->getColumnNode(4), nullptr);
    EXPECT_EQ(collect->getCardNodePosition(4, 0, true), engine::Vec2::ZERO);
}

TEST_F(MoveNodeTest, ARunFliesToItsTargetAndIsRemoved) {
    engine::LogCapture capture;
    MoveNode* carrier = MoveNode::create();
    m_scene->addChild(carrier);
    // The list is kept because moveAni finds the run to move by its cards, not by its node.
    CardList cards = makeCards({cardId(1, 9), cardId(2, 8), cardId(1, 7)});
    MoveColumnNode* run = carrier->createMoveColumnNode(engine::Vec2(100, 500), cards);
    CardList other = makeCards({cardId(4, 4)});
    carrier->createMoveColumnNode(engine::Vec2(200, 500), other);
    EXPECT_EQ(run->getPosition(), engine::Vec2(100, 500));
    ASSERT_EQ(run->getCardsCount(), 3);
    for (int k = 0; k < 3; ++k) {
        CardNode* node = run->getCardNodes().at(k);
        EXPECT_NEAR(node->getPositionY(), -R(92) * k, 1e-3);
        EXPECT_EQ(node->getColumn(), -1);
        EXPECT_EQ(node->getType(), kCardTypeNone);
    }
    EXPECT_EQ(run->frontCard()->getCardID(), cardId(1, 9));
    takeSounds();
    // The time is 0.1 s per unit of the last argument: 3 gives 0.3 s here, 2 gives 0.2 s below.
    // After half of it the run is half way from x = 100 to 300, at 200.
    EXPECT_FLOAT_EQ(carrier->moveAni(cards, engine::Vec2(300, 100), 3), 0.3f);
    EXPECT_EQ(takeSounds().deal, 1);
    // Qualified because the local run hides the stage's method of that name.
    TableStage::run(0.15f);
    EXPECT_NEAR(run->getPositionX(), 200, 1e-3);
    TableStage::run(0.15f);
    ASSERT_EQ(carrier->getMoveColumnNodes().size(), 1u);
    EXPECT_EQ(carrier->getMoveColumnNodes().at(0)->frontCard()->getCardID(), cardId(4, 4));
    // No run holds these cards: the flight still sounds and reports its time.
    EXPECT_FLOAT_EQ(carrier->moveAni(makeCards({5}), engine::Vec2::ZERO, 2), 0.2f);
    EXPECT_EQ(takeSounds().deal, 1);
    // The number in a line is how many runs remain after the step: two creations give 1 and 2, the
    // landing leaves 1, and the explicit removal leaves 0. A flight without a matching run adds no
    // line.
    EXPECT_EQ(carrierLines(capture), (std::vector<std::string>{"createMoveColumnNode 1", "createMoveColumnNode 2",
                                                               "autoRemoveMoveColumnNode 1"}));
    carrier->removeMoveColumnNode();
    carrier->removeMoveColumnNode();
    EXPECT_EQ(carrierLines(capture).back(), "removeMoveColumnNode 0");
    EXPECT_EQ(carrierLines(capture).size(), 4u) << "an empty carrier removes nothing and logs nothing";
}

TEST_F(MoveNodeTest, RunsCompareCardByCardAndTurnTogether) {
    MoveColumnNode* run = MoveColumnNode::create();
    EXPECT_EQ(run->frontCard(), nullptr);
    EXPECT_EQ(run->getCardsCount(), 0);
    EXPECT_TRUE(run->isSameCards(CardList()));
    run->createCards(makeCards({3, 17}, 2));
    // The run was created with its cards face down and the compared list is not, so identity
    // depends on the ids and the count, not on which side shows.
    EXPECT_TRUE(run->isSameCards(makeCards({3, 17})));
    EXPECT_FALSE(run->isSameCards(makeCards({3, 17, 30}))) << "one card more";
    EXPECT_FALSE(run->isSameCards(makeCards({3})));
    EXPECT_FALSE(run->isSameCards(makeCards({3, 18})));
    EXPECT_FALSE(run->frontCard()->getIsForward());
    run->turnForword();
    for (CardNode* node : run->getCardNodes()) EXPECT_TRUE(node->isFaceShown());
    run->turnUnForword();
    for (CardNode* node : run->getCardNodes()) EXPECT_FALSE(node->isFaceShown());
}

class MoveNodeTabletTest : public TabletStage {};

TEST_F(MoveNodeTabletTest, ARunStepsLikeTabletColumns) {
    MoveColumnNode* run = MoveColumnNode::create();
    run->createCards(makeCards({1, 2}));
    // On a tablet the step between cards is R(72) instead of the phone's R(92).
    EXPECT_NEAR(run->getCardNodes().at(1)->getPositionY(), -R(72), 1e-3);
}
