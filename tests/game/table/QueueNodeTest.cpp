// The tableau view: the deal's order, timing, sound and seeded start points, the layout of a
// column, lifts and drops, the flips, the shake, the automatic finish's removal, the magic
// glide and the left-handed layout.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/base/Random.h"
#include "engine/media/Sprite.h"
#include "game/rules/QueueData.h"
#include "game/table/QueueNode.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// Cards hang down from their column's origin, so y falls as the index grows. A card's position is
// the middle of its top edge, which is why onCard() subtracts dy to reach into the card.
class QueueNodeTest : public TableStage {
protected:
    // The tableau where the table puts it, under a window-wide table.
    QueueNode* placeQueue(QueueData* data) {
        QueueNode* queue = QueueNode::create(data);
        // Column tops therefore lie at world y winH() - R(440), a figure that later tests use to
        // check world places and to work out the height for drops.
        queue->setPosition(0, winH() - R(440));
        m_scene->addChild(queue);
        return queue;
    }
    // A tableau whose columns are empty, for columns filled by the test.
    QueueNode* emptyQueue() {
        QueueData* data = QueueData::create();
        // Index 0 takes out the whole column. This must come before the view is created, because
        // the view builds its nodes from the model.
        for (int c = 0; c < kQueueColumnCount; ++c) data->moveOutCards(c, 0);
        return placeQueue(data);
    }
    static engine::Vec2 world(QueueNode* queue, int column, int index) {
        // The true asks for world coordinates; the false counts the card below as it lies instead
        // of treating it as face down.
        return queue->getCardNodePosition(column, index, true, false);
    }
    // A point inside the card at (column, index), dy below its top edge.
    static engine::Vec2 onCard(QueueNode* queue, int column, int index, float dy) {
        return world(queue, column, index) - engine::Vec2(0, dy);
    }
};

class QueueNodeTabletTest : public TabletStage {};

} // namespace

TEST_F(QueueNodeTest, DealsPassByPassOnTimeWithASoundPerCard) {
    QueueNode* queue = placeQueue(QueueData::create());
    // The 28th card sets off at 27 * 0.08 = 2.16 s and flies for 0.4 s, which gives 2.56 s.
    EXPECT_FLOAT_EQ(queue->deal(), 2.56f);
    // The deal zigzags in seven passes: columns 0 to 6, back from 6 to 1, then 2 to 6, 6 to 3, 4
    // to 6, 6 to 5, and 6. Column c turns up c + 1 times, once for each card it holds.
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 4, 5, 6, 6, 5, 6};
    std::vector<int> order;
    std::vector<int> shownAtFrame;
    std::vector<std::vector<bool>> seen(kQueueColumnCount);
    // One flag per node, so a card is recorded in the first frame that shows it and skipped from
    // then on.
    for (int c = 0; c < kQueueColumnCount; ++c) seen[c].assign(queue->getCardNodes(c, 0).size(), false);
    int deals = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        run(kDt);
        // Summing per frame gives 28 because takeSounds() hands over the sounds counted since its
        // last call.
        deals += takeSounds().deal;
        for (int c = 0; c < kQueueColumnCount; ++c) {
            CardNodeList nodes = queue->getCardNodes(c, 0);
            for (size_t i = 0; i < nodes.size(); ++i) {
                if (seen[c][i] || !nodes.at(i)->isVisible()) continue;
                seen[c][i] = true;
                order.push_back(c);
                shownAtFrame.push_back(frame);
            }
        }
    }
    EXPECT_EQ(order, expected);
    ASSERT_EQ(shownAtFrame.size(), 28u);
    // Card k appears k * 0.08 s into the deal and is seen one frame later: card 5 at 0.4 s plus
    // kDt. The tolerance allows for start times that fall between two frames.
    for (size_t k = 0; k < shownAtFrame.size(); ++k) EXPECT_NEAR(shownAtFrame[k] * kDt, k * 0.08 + kDt, 0.011) << k;
    EXPECT_EQ(deals, 28);
    for (int c = 0; c < kQueueColumnCount; ++c) {
        CardNodeList nodes = queue->getCardNodes(c, 0);
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_NEAR(nodes.at(i)->getPositionX(), 0, 1e-3) << c << "/" << i;
            // The top cards use the face-down step as well, since deal() leaves faces down and
            // turnInDeal() flips them later.
            EXPECT_NEAR(nodes.at(i)->getPositionY(), -R(46) * i, 1e-3) << c << "/" << i;
            EXPECT_FLOAT_EQ(nodes.at(i)->getRotationSkewY(), 0) << c << "/" << i;
            EXPECT_FALSE(nodes.at(i)->getIsAni());
        }
    }
}

TEST_F(QueueNodeTest, TheLastCardLandsUnrotatedAtItsTimeNotBefore) {
    QueueNode* queue = placeQueue(QueueData::create());
    queue->deal();
    CardNode* last = queue->getCardNodes(6, 6).front();
    // At 2.36 s the last card is half way through the flight it began at 2.16 s, so it must be
    // visible but not yet home. The next 0.2 s complete the deal.
    run(27 * 0.08f + 0.2f);
    EXPECT_TRUE(last->isVisible());
    EXPECT_NE(last->getPosition(), engine::Vec2(0, -R(46) * 6));
    run(0.2f);
    EXPECT_NEAR(last->getPositionY(), -R(46) * 6, 1e-3);
    EXPECT_NEAR(last->getRotationSkewX(), 0, 1e-4);
    EXPECT_NEAR(last->getRotationSkewY(), 0, 1e-4);
}

TEST_F(QueueNodeTest, StartPointsAndTiltsFollowTheSeededGenerator) {
    for (bool left : {false, true}) {
        setLeftHand(left);
        QueueNode* queue = placeQueue(QueueData::create());
        // Reseeding comes right before deal(), so random numbers used while building the view
        // cannot shift the sequence compared below.
        engine::reseedSharedRandomEngine(99);
        queue->deal();
        std::mt19937 reference(99);
        float jitter = R(20);
        // Maps a raw 32-bit number onto -jitter to +jitter: 0 gives -jitter, 2147483648 gives 0,
        // and the largest value ends just short of +jitter. The arithmetic is in double, and the
        // result is narrowed to float at the end.
        auto draw = [&] { return static_cast<float>(-jitter + 2.0 * jitter * reference() / 4294967296.0); };
        for (int c = 0; c < kQueueColumnCount; ++c) {
            QueueColumnNode* column = queue->getColumnNode(c);
            // The start height is six face-down steps plus twice R(338) below the column's origin.
            // It goes through world space so that the next line can combine it with the window's
            // middle.
            engine::Vec2 below = column->convertToWorldSpace(engine::Vec2(0, -(6 * R(46) + 2 * R(338))));
            // Cards of every column start around the same world x, the middle of the window, so
            // each column needs its own local value.
            engine::Vec2 centre = column->convertToNodeSpace(engine::Vec2(winW() / 2, below.y));
            // Column 3 stands in the middle and goes with columns 4 to 6 in both hands: with the
            // right part when right-handed, with the left part when mirrored.
            bool leftPart = left ? c >= 3 : c <= 2;
            // Numbers are drawn column by column from the bottom card up, not in the zigzag order
            // in which the cards fly.
            for (CardNode* node : column->getCardNodes(0)) {
                float jx = draw();
                float jy = draw();
                EXPECT_NEAR(node->getPositionX(), centre.x + jx, 1e-3) << left << c;
                EXPECT_NEAR(node->getPositionY(), centre.y + jy, 1e-3) << left << c;
                // A left-part card draws a third number for its tilt, while the others take a
                // fixed 45 and draw nothing. Right-handed that makes 6 * 3 + 22 * 2 = 62 draws.
                // One draw more or less would shift the values of the cards after it.
                float tilt = leftPart ? draw() - 45.0f : 45.0f;
                EXPECT_NEAR(node->getRotationSkewY(), tilt, 1e-4) << left << c;
                if (leftPart) {
                    EXPECT_TRUE(tilt >= -45 - jitter && tilt < -45 + jitter);
                }
            }
        }
        queue->removeFromParent();
    }
}

TEST_F(QueueNodeTest, PlacesFollowTheFaceDownBlock) {
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({1, 2, 3, 4, 5}, 3), 0, 0, false);
    // A face-down card pushes the next one down by R(46), a face-up card by R(92). Index 3 follows
    // three face-down cards at 138, and index 4 follows the face-up card 3 at 138 + 92 = 230.
    std::vector<float> expected = {0, -R(46), -R(92), -R(138), -R(230)};
    CardNodeList nodes = queue->getCardNodes(0, 0);
    ASSERT_EQ(nodes.size(), 5u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes.at(i)->getPositionY(), expected[i], 1e-3) << i;
        EXPECT_NEAR(queue->getCardNodePosition(0, static_cast<int>(i), false, false).y, expected[i], 1e-3) << i;
    }
    // With the card below counted face down, index 4 moves up to the face-down step; indices
    // up to the block's size are placed alike.
    for (int i = 0; i <= 3; ++i)
        EXPECT_NEAR(queue->getCardNodePosition(0, i, false, true).y, expected[i], 1e-3) << i;
    EXPECT_NEAR(queue->getCardNodePosition(0, 4, false, true).y, -R(46) * 4, 1e-3);
    // Index 5 is one past the last card and still has a place, where a card added next would go: 4
    // * 46 + 92 = 276 below the origin.
    EXPECT_NEAR(queue->getCardNodePosition(0, 5, false, true).y, -R(46) * 4 - R(92), 1e-3);
    // World positions are the column's place plus the card's.
    engine::Vec2 w = queue->getCardNodePosition(2, 0, true, false);
    EXPECT_NEAR(w.x, R(147 + 2 * 221), 1e-3);
    EXPECT_NEAR(w.y, winH() - R(440), 1e-3);
    // Columns run from 0 to 6, and asking for another one yields the zero vector.
    EXPECT_EQ(queue->getCardNodePosition(7, 0, true, false), engine::Vec2::ZERO);
}

TEST_F(QueueNodeTest, LiftsOnlyFaceUpCardsOfStillColumns) {
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({1, 2, 3, 4, 5}, 3), 0, 0, false);
    queue->createCardNodes(makeCards({20, 21}, 0), 2, 0, false);
    queue->createCardNodes(makeCards({30}, 0), 3, 0, false);
    float x2 = world(queue, 2, 1).x;
    float x3 = world(queue, 3, 0).x;
    // Columns are 221 apart and cards reach 113 to either side, so neighbours share a strip 5
    // wide. This is its middle: (702 + 697) / 2 = 699.5 before scaling.
    float overlapX = (x2 + R(113) + x3 - R(113)) / 2;
    // A covered face-up card answers on the strip left showing above the next card, and the top
    // card answers over its full height, so R(330) hits and R(340) misses. In the overlap, column
    // 2 wins over column 3.
    struct Case { const char* what; engine::Vec2 point; bool hit; int column, index; } cases[] = {
        {"face-down card", onCard(queue, 0, 1, R(20)), false, -1, -1},
        {"lower strip of a face-up card", onCard(queue, 0, 3, R(40)), true, 0, 3},
        {"top card, low", onCard(queue, 0, 4, R(330)), true, 0, 4},
        {"top card, top edge", onCard(queue, 0, 4, 0), true, 0, 4},
        {"below every card", onCard(queue, 0, 4, R(340)), false, -1, -1},
        {"overlap of columns 2 and 3", engine::Vec2(overlapX, world(queue, 3, 0).y - R(20)), true, 2, 0},
        {"column 3 outside the overlap", onCard(queue, 3, 0, R(20)) + engine::Vec2(R(50), 0), true, 3, 0},
    };
    for (const auto& c : cases) {
        // Reset for each case, so a miss must leave both at -1 and no earlier hit can show
        // through.
        int column = -1, index = -1;
        EXPECT_EQ(queue->isMoveBegin(c.point, column, index), c.hit) << c.what;
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    EXPECT_LT(x3 - R(113), x2 + R(113)) << "phone columns overlap";
    // The flag is set from index 4, on the top card alone, yet lifting index 3 is refused too: one
    // animating card locks its column. The same point was a hit in the table above.
    queue->setCardNodesIsAni(0, 4, true);
    int column = -1, index = -1;
    EXPECT_FALSE(queue->isMoveBegin(onCard(queue, 0, 3, R(40)), column, index)) << "animating column";
}

TEST_F(QueueNodeTest, TheLowerColumnAnswersInTheOverlapInBothHands) {
    setLeftHand(true);
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({20}, 0), 2, 0, false);
    queue->createCardNodes(makeCards({30}, 0), 3, 0, false);
    float x2 = world(queue, 2, 0).x;
    float x3 = world(queue, 3, 0).x;
    // Mirroring puts column 3 to the left of column 2, so the overlap now lies between column 3's
    // right edge and column 2's left edge.
    ASSERT_LT(x3, x2);
    int column = -1, index = -1;
    EXPECT_TRUE(queue->isMoveBegin(engine::Vec2((x3 + R(113) + x2 - R(113)) / 2, world(queue, 2, 0).y - R(30)), column, index));
    // Column 2 was the left neighbour in the right-handed test and is the right one here, so the
    // choice follows the column number and not the side.
    EXPECT_EQ(column, 2);
}

TEST_F(QueueNodeTest, DropsAcceptKingsOnEmptyColumnsAndAlternatingColours) {
    QueueNode* queue = emptyQueue();
    // Column 1: a red (suit 1) nine on top; column 4: a face-down top.
    queue->createCardNodes(makeCards({cardId(2, 5), cardId(1, 9)}, 1), 1, 0, false);
    queue->createCardNodes(makeCards({cardId(3, 3)}, 1), 4, 0, false);
    // The distance from the column tops down to the bottom of the window, passed to isMoveEnd() as
    // the reach of an empty column.
    float height = winH() - R(440);
    auto cardOf = [](int id) {
        // The dropped card belongs to no pile, hence the type none and the -1 for column and
        // index.
        CardNode* node = CardNode::create(makeCards({id}).at(0), kCardTypeNone, false, -1, -1);
        return node;
    };
    engine::Vec2 onColumn1 = world(queue, 1, 1) - engine::Vec2(0, R(92));
    // Works out to world y R(400), well below where a card would lie in column 0. An empty column
    // accepts a king even there.
    engine::Vec2 farBelow0 = world(queue, 0, 0) - engine::Vec2(0, height - R(400));
    // A hit reports the index the card would take: 0 on an empty column, 2 on top of column 1's
    // two cards. A filled column answers near its top card only, so the same black eight fails
    // R(400) lower down.
    struct Case { const char* what; engine::Vec2 at; int card; bool ok; int column, index; } cases[] = {
        {"king far down an empty column", farBelow0, cardId(2, 13), true, 0, 0},
        {"queen on an empty column", farBelow0, cardId(2, 12), false, -1, -1},
        {"black eight on a red nine", onColumn1, cardId(2, 8), true, 1, 2},
        {"red eight on a red nine", onColumn1, cardId(3, 8), false, -1, -1},
        {"black seven on a red nine", onColumn1, cardId(4, 7), false, -1, -1},
        {"black eight away from the column", onColumn1 - engine::Vec2(0, R(400)), cardId(2, 8), false, -1, -1},
        {"anything on a face-down top", world(queue, 4, 0), cardId(2, 2), false, -1, -1},
    };
    for (const auto& c : cases) {
        int column = -1, index = -1;
        EXPECT_EQ(queue->isMoveEnd(c.at, cardOf(c.card), height, column, index), c.ok) << c.what;
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    // The shake is used here for its lock: while it runs, the drop of the black eight that was
    // accepted above is refused.
    queue->autoMoveCancel(1, 1);
    int column = -1, index = -1;
    EXPECT_FALSE(queue->isMoveEnd(onColumn1, cardOf(cardId(2, 8)), height, column, index)) << "animating column";
}

TEST_F(QueueNodeTest, TurnInDealFlipsColumnByColumn) {
    QueueNode* queue = placeQueue(QueueData::create());
    // Nodes stay hidden until they are dealt. Showing them by hand lets the flips be tested
    // without running deal().
    for (int c = 0; c < kQueueColumnCount; ++c) queue->setCardNodesVisible(c, 0, true);
    // The model's top cards carry their identities; the view flips whatever its nodes hold.
    for (int c = 0; c < kQueueColumnCount; ++c) queue->getCardNodes(c, c).front()->setCardID(c + 1);
    // Seven columns, one flip of 0.1 s after another.
    EXPECT_FLOAT_EQ(queue->turnInDeal(), 0.7f);
    for (int step = 0; step < kQueueColumnCount; ++step) {
        // The check comes 0.06 s into a flip, after the face has changed but before the flip ends
        // at 0.1 s. The 0.04 s at the end of the loop complete the step.
        run(0.06f);
        for (int c = 0; c < kQueueColumnCount; ++c) {
            CardNode* top = queue->getCardNodes(c, c).front();
            EXPECT_EQ(top->getIsForward(), c <= step) << step << "/" << c;
            // The tops are locked from the start and released one by one. At step 2, columns 0 to
            // 2 are face up, columns 0 and 1 are free, and columns 2 to 6 are still locked.
            EXPECT_EQ(top->getIsAni(), c >= step) << step << "/" << c;
        }
        EXPECT_EQ(takeSounds().turn, 1) << step;
        run(0.04f);
    }
    run(0.1f);
    EXPECT_FALSE(queue->getCardNodesIsAni());
}

TEST_F(QueueNodeTest, TurnUndoCreateAndRemoveIgnoreWhatDoesNotFit) {
    QueueNode* queue = emptyQueue();
    // Gives each case the same three cards: two face down, the upper of them without an identity,
    // and a face-up top. On the first call the column is empty and the removal does nothing.
    auto reset = [&] {
        queue->removeCardNodesByIndex(0, 0);
        queue->createCardNodes(makeCards({cardId(1, 4), 0, cardId(2, 6)}, 2), 0, 0, false);
    };
    auto count = [&] { return static_cast<int>(queue->getCardNodes(0, 0).size()); };
    // The result is the duration that act returns, with 0 standing in for calls that return none,
    // and count is the size of column 0 afterwards. Removals that do not fit are ignored whole,
    // not cut down to what is there.
    struct Case {
        const char* what;
        std::function<float()> act;
        float result;
        int count;
    } cases[] = {
        {"turn two cards", [&] { return queue->turn(makeCards({7, 8}), 0, 2); }, 0.0f, 3},
        {"turn below the top", [&] { return queue->turn(makeCards({7}), 0, 1); }, 0.0f, 3},
        {"turn a face-up top", [&] { return queue->turn(makeCards({7}), 0, 2); }, 0.1f, 3},
        {"remove none", [&] { queue->removeCardNodesByCount(0, 0); return 0.0f; }, 0.0f, 3},
        {"remove one too many", [&] { queue->removeCardNodesByCount(0, 4); return 0.0f; }, 0.0f, 3},
        {"remove from the count", [&] { queue->removeCardNodesByIndex(0, 3); return 0.0f; }, 0.0f, 3},
        {"remove from below 0", [&] { queue->removeCardNodesByIndex(0, -1); return 0.0f; }, 0.0f, 3},
        {"remove the top two", [&] { queue->removeCardNodesByCount(0, 2); return 0.0f; }, 0.0f, 1},
        {"remove from index 1", [&] { queue->removeCardNodesByIndex(0, 1); return 0.0f; }, 0.0f, 1},
        {"create past the top", [&] { queue->createCardNodes(makeCards({9}), 0, 4, false); return 0.0f; }, 0.0f, 3},
        {"create on the top", [&] { queue->createCardNodes(makeCards({9}), 0, 3, false); return 0.0f; }, 0.0f, 4},
        {"create on column 7", [&] { queue->createCardNodes(makeCards({9}), 7, 0, false); return 0.0f; }, 0.0f, 3},
    };
    for (const auto& c : cases) {
        reset();
        EXPECT_FLOAT_EQ(c.act(), c.result) << c.what;
        EXPECT_EQ(count(), c.count) << c.what;
        // This holds for the face-up top as well: turn() reports 0.1 s for it but locks nothing.
        EXPECT_FALSE(queue->getCardNodesIsAni(0)) << c.what;
    }
    // Flags and lists treat an index below 0 as out of range.
    reset();
    queue->setCardNodesIsAni(0, -1, true);
    queue->setCardNodesVisible(0, -1, false);
    EXPECT_FALSE(queue->getCardNodesIsAni(0));
    EXPECT_TRUE(queue->getCardNodes(0, 0).at(0)->isVisible());
    EXPECT_TRUE(queue->getCardNodes(0, -1).empty());

    // A real turn: the exposed card takes the drawn identity and flips; its run is locked 0.1 s.
    queue->removeCardNodesByCount(0, 1);
    // With the face-up top gone, index 1 is the card with identity 0, lying face down and ready to
    // be turned.
    EXPECT_FLOAT_EQ(queue->turn(makeCards({cardId(3, 12)}), 0, 1), 0.1f);
    CardNode* turned = queue->getCardNodes(0, 1).front();
    EXPECT_EQ(turned->getCardID(), cardId(3, 12));
    EXPECT_TRUE(queue->getCardNodesIsAni(0));
    run(0.1f);
    EXPECT_TRUE(turned->getIsForward());
    EXPECT_FALSE(queue->getCardNodesIsAni(0));
    // Undo: the card below the put-back run turns down again; index 0 and past the top do nothing.
    queue->undoTurn(0, 0);
    queue->undoTurn(0, 5);
    run(0.1f);
    EXPECT_TRUE(turned->getIsForward());
    // Index 2 is where the put-back run would begin, so the card at index 1 turns down. The run
    // need not be there yet: the column holds two cards at this point.
    queue->undoTurn(0, 2);
    run(0.1f);
    EXPECT_FALSE(turned->getIsForward());
}

TEST_F(QueueNodeTest, ARefusedRunShakesAndUnlocksBeforeItEnds) {
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({cardId(1, 9), cardId(2, 8)}, 0), 5, 0, false);
    CardNodeList nodes = queue->getCardNodes(5, 0);
    queue->autoMoveCancel(5, 0);
    // The run swings 6 to the left and right in legs of 0.05 s and is back in place at 0.25 s. The
    // lock is gone by 0.15 s, so the cards can be lifted again during the last swings.
    struct Step { float at; float dx; bool ani; } steps[] = {
        {0.05f, -6, true}, {0.10f, 6, true}, {0.15f, -6, false}, {0.20f, 6, false}, {0.25f, 0, false},
    };
    float now = 0;
    for (const auto& s : steps) {
        // The times in the table count from the start of the shake, so only the difference to the
        // last check is run.
        run(s.at - now);
        now = s.at;
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_NEAR(nodes.at(i)->getPositionX(), s.dx, 1e-3) << s.at;
            EXPECT_NEAR(nodes.at(i)->getPositionY(), -R(92) * i, 1e-3) << s.at;
            EXPECT_EQ(nodes.at(i)->getIsAni(), s.ani) << s.at;
        }
    }
}

TEST_F(QueueNodeTest, WinRemovesTheCardWhenItsFlightStarts) {
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({cardId(2, 3), cardId(3, 5)}, 0), 4, 0, false);
    std::vector<CardNum> tops = {0, 1, 0, 0};
    engine::Vec2 at;
    float delay = 0;
    // A separate object with the same identity as the card in the column, so win() has to match by
    // identity and not by pointer.
    CardData* three = makeCards({cardId(2, 3)}).at(0);
    engine::Vec2 home = queue->getCardNodePosition(4, 0, true, false);
    ASSERT_TRUE(queue->win(three, tops, at, delay));
    EXPECT_EQ(at, home);
    // 0.4 + 0.32 = 0.72 s. The checks at 0.7 s and 0.75 s stand on either side of it: two cards
    // before, one after.
    EXPECT_FLOAT_EQ(delay, 2 * 0.2f + (3 - 1) * 0.16f);
    // A card that the tableau does not hold is refused.
    EXPECT_FALSE(queue->win(makeCards({cardId(4, 4)}).at(0), tops, at, delay));
    run(0.7f);
    EXPECT_EQ(queue->getCardNodes(4, 0).size(), 2u);
    run(0.05f);
    ASSERT_EQ(queue->getCardNodes(4, 0).size(), 1u);
    // The three lay beneath the five, so win() takes a card out from under others and leaves those
    // in place.
    EXPECT_EQ(queue->getCardNodes(4, 0).at(0)->getCardID(), cardId(3, 5));
}

TEST_F(QueueNodeTest, MagicTakesANodeOutAndTheColumnGlidesShut) {
    QueueNode* queue = emptyQueue();
    queue->createCardNodes(makeCards({1, 2, cardId(2, 9), cardId(1, 8)}, 3), 3, 0, false);
    CardNode* erased = queue->eraseMagicCardNodeByIndex(3, 1);
    ASSERT_NE(erased, nullptr);
    EXPECT_EQ(queue->eraseMagicCardNodeByIndex(3, 7), nullptr);
    EXPECT_EQ(queue->eraseMagicCardNodeByIndex(3, -1), nullptr);
    // The node has left the column's list but remains its child on screen until
    // removeMagicCardNode() detaches it.
    EXPECT_EQ(queue->getCardNodes(3, 0).size(), 3u);
    EXPECT_NE(erased->getParent(), nullptr) << "still on screen";
    // Detaching can drop the last reference. The extra one keeps the pointer valid for the checks
    // and the second removal below.
    erased->retain();
    queue->removeMagicCardNode(3, erased);
    EXPECT_EQ(erased->getParent(), nullptr);
    queue->removeMagicCardNode(3, erased); // already gone: nothing
    erased->release();

    CardNodeList nodes = queue->getCardNodes(3, 0);
    queue->magicCardNodesAni(3, 1);
    run(0.25f);
    // Index 1 now holds the card that was at index 2. It glides from -92 to -46 in 0.5 s and is at
    // -69 half way.
    EXPECT_NEAR(nodes.at(1)->getPositionY(), (-R(46) - R(46) * 2) / 2, 1e-3);
    run(0.25f);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_NEAR(nodes.at(i)->getPositionY(), queue->getCardNodePosition(3, static_cast<int>(i), false, false).y, 1e-3);
}

TEST_F(QueueNodeTest, LeftHandMirrorsColumnsButNotPlaceholders) {
    setLeftHand(true);
    QueueNode* queue = placeQueue(QueueData::create());
    EXPECT_NEAR(queue->getColumnNode(0)->getPositionX(), winW() - R(147), 1e-3);
    std::vector<float> columnXs;
    for (QueueColumnNode* column : queue->getQueueColumnNodes()) columnXs.push_back(column->getPositionX());
    int placeholders = 0;
    for (engine::Node* child : queue->getChildren()) {
        // The queue's other children are the placeholders, which come in order from left to right
        // whichever hand is set.
        if (dynamic_cast<QueueColumnNode*>(child)) continue;
        EXPECT_NEAR(child->getPositionX(), R(147 + 221 * placeholders), 1e-3) << placeholders;
        bool under = false;
        // Mirrored columns land on the same seven places in reverse, column 0 over placeholder 6,
        // because twice 147 plus six steps of 221 makes the table's full width of 1620.
        for (float x : columnXs) under = under || std::fabs(x - child->getPositionX()) < 0.01f;
        EXPECT_TRUE(under) << placeholders;
        ++placeholders;
    }
    EXPECT_EQ(placeholders, kQueueColumnCount);
    setLeftHand(false);
    // Columns that already exist move to their new side through this call.
    queue->updateLeftHand();
    EXPECT_NEAR(queue->getColumnNode(0)->getPositionX(), R(147), 1e-3);
}

TEST_F(QueueNodeTabletTest, TabletColumnsUseTheirOwnSteps) {
    QueueData* data = QueueData::create();
    data->moveOutCards(1, 0);
    QueueNode* queue = QueueNode::create(data);
    m_scene->addChild(queue);
    queue->createCardNodes(makeCards({1, 2, 3}, 2), 1, 0, false);
    EXPECT_NEAR(queue->getColumnNode(1)->getPositionX(), R(222 + 196), 1e-3);
    EXPECT_NEAR(queue->getCardNodePosition(1, 2, false, false).y, -R(36) * 2, 1e-3);
    queue->createCardNodes(makeCards({4}), 1, 3, false);
    // The card at index 2 is face up, so the next one lies a full R(72) further down: 2 * 36 + 72
    // = 144. On the phone the steps are 46 and 92.
    EXPECT_NEAR(queue->getCardNodePosition(1, 3, false, false).y, -R(36) * 2 - R(72), 1e-3);
    // Tablet columns do not overlap.
    EXPECT_GT(R(196), R(226) * 0.8f);
}

TEST_F(QueueNodeTest, ValidCardsAndShuffleRelabelWithoutMoving) {
    QueueData* blank = QueueData::create();
    QueueNode* queue = placeQueue(blank);
    // The generator fixed the identities of a dealt tableau whose nodes already exist.
    QueueData* fixed = QueueData::create();
    for (int c = 0; c < kQueueColumnCount; ++c) {
        fixed->moveOutCards(c, 0);
        std::vector<int> ids;
        // Gives each place an identity of its own: column 2 gets 15, 16 and 17, and the highest is
        // 6 * 7 + 6 + 1 = 49, still within a deck.
        for (int i = 0; i <= c; ++i) ids.push_back(c * 7 + i + 1);
        fixed->moveInCards(makeCards(ids, c), c, 0);
    }
    queue->setValidCards(fixed);
    for (int c = 0; c < kQueueColumnCount; ++c) {
        CardNodeList nodes = queue->getCardNodes(c, 0);
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes.at(i)->getCardID(), c * 7 + static_cast<int>(i) + 1) << c << "/" << i;
            // The model's top cards are face up here, yet setValidCards() passes on identities
            // only. Turning the nodes as well would leave turnInDeal() nothing to flip.
            EXPECT_FALSE(nodes.at(i)->getIsForward()) << "faces stay for the deal to turn";
        }
    }
    HintData* hint = HintData::create();
    hint->setPreCardType(kCardTypeQueue);
    hint->setPreCardColumn(4);
    hint->setPreCardIndex(2);
    hint->setCards(makeCards({cardId(4, 12)}));
    engine::Vec2 before = queue->getCardNodes(4, 2).front()->getPosition();
    queue->shuffle(hint);
    EXPECT_EQ(queue->getCardNodes(4, 2).front()->getCardID(), cardId(4, 12));
    // The new identity goes into the node that is already there, so its place in the column is
    // unchanged.
    EXPECT_EQ(queue->getCardNodes(4, 2).front()->getPosition(), before);
    hint->setPreCardColumn(9);
    // A hint for a column that does not exist, like the null hint after it, must be ignored
    // without a crash.
    queue->shuffle(hint);
    queue->shuffle(nullptr);
}
