// Pictures for a person to look at, with a few pixel probes: every face, the back, a face-up
// blank and a mirrored stock card; the piles of one stored deal after the deal in both hands and
// on a tablet; a stock card half way through its flip onto the waste.
#include <gtest/gtest.h>

#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/QueueNode.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

bool near(const engine::Color4B& got, const engine::Color4B& want, int tolerance = 6) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

::testing::AssertionResult looksLike(const engine::Color4B& got, const engine::Color4B& want) {
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") wanted ("
                                         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// The back's stripes blend at their edges; blue dominates everywhere on it.
bool isBack(const engine::Color4B& c) { return c.b > c.r + 80 && c.b > c.g + 60; }

// The piles laid out as the table lays them between a top and a bottom bar, dealt like a level
// starts: tableau, then the stock from one second before the tableau ends, the flips, the first
// stock turn.
struct DealtTable {
    engine::Node* table = nullptr;
    QueueNode* queue = nullptr;
    HeapNode* heap = nullptr;
    CollectNode* collect = nullptr;
};

class ScreenshotsTest : public TableStage {
protected:
    explicit ScreenshotsTest(const engine::Size& frame = kPhone) : TableStage(frame) {}

    DealtTable deal(unsigned seed) {
        bool pad = winH() < 670;
        const float top = 60, bottom = 60;
        DealtTable t;
        TableData* data = dealtTable(storedDeal(seed));
        data->retain();
        t.table = engine::Node::create();
        float height = winH() - top - bottom;
        t.table->setContentSize(engine::Size(R(1620), height));
        t.table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        t.table->setPosition(winW() / 2, winH() - top - height / 2);
        m_scene->addChild(t.table);
        t.queue = QueueNode::create(data->getQueue());
        t.queue->setPosition(0, height - R(pad ? 290 : 440));
        t.heap = HeapNode::create(data->getHeap());
        t.heap->setPosition(R(1620), height - R(pad ? 10 : 40));
        t.collect = CollectNode::create(data->getCollect());
        t.collect->setPosition(0, height - R(pad ? 10 : 40));
        t.table->addChild(t.queue);
        t.table->addChild(t.heap);
        t.table->addChild(t.collect);
        float queueDeal = t.queue->deal();
        run(queueDeal - 1.0f);
        float heapDeal = t.heap->deal();
        run(heapDeal);
        run(t.queue->turnInDeal());
        run(t.heap->turn(data->heapTurn()) + 0.1f);
        data->release();
        return t;
    }

    void probeDealtTable(const DealtTable& t) {
        engine::Size card = CardNode::getSize();
        for (int c = 0; c < kQueueColumnCount; ++c) {
            // The top card's ground shows beside its pictures; a face-down card shows its back.
            engine::Vec2 top = t.queue->getCardNodePosition(c, c, true, false);
            EXPECT_TRUE(looksLike(pixel(top + engine::Vec2(-card.width * 0.44f, -card.height * 0.95f)), kFrontColour)) << c;
            if (c > 0) {
                engine::Vec2 low = t.queue->getCardNodePosition(c, 0, true, false);
                EXPECT_TRUE(isBack(pixel(low + engine::Vec2(0, -R(20))))) << c;
            }
        }
        engine::Vec2 stock = t.heap->getCardNodePosition(kHeapColumnRight, 0, true);
        EXPECT_TRUE(isBack(pixel(stock + engine::Vec2(0, -card.height / 2))));
        engine::Vec2 waste = t.heap->getCardNodePosition(kHeapColumnLeft, 0, true);
        EXPECT_TRUE(looksLike(pixel(waste + engine::Vec2(-card.width * 0.44f, -card.height * 0.95f)), kFrontColour));
    }
};

class ScreenshotsTabletTest : public ScreenshotsTest {
protected:
    ScreenshotsTabletTest() : ScreenshotsTest(kTablet) {}
};

} // namespace

TEST_F(ScreenshotsTest, EveryFaceTheBackABlankAndAMirroredStockCard) {
    engine::Node* sheet = engine::Node::create();
    sheet->setScale(0.5f);
    m_scene->addChild(sheet);
    engine::Size card = CardNode::getSize();
    float stepX = card.width + R(20);
    float stepY = card.height + R(40);
    auto place = [&](CardNode* node, int row, int col) {
        node->setPosition(R(30) + card.width / 2 + col * stepX, winH() * 2 - R(40) - row * stepY);
        sheet->addChild(node);
    };
    for (int id = 1; id <= kCardDeckCount; ++id)
        place(CardNode::create(makeCards({id}).at(0), kCardTypeQueue, false, 0, 0), (id - 1) / 13, (id - 1) % 13);
    place(CardNode::create(makeCards({7}, 1).at(0), kCardTypeQueue, false, 0, 0), 4, 0);
    place(CardNode::create(makeCards({0}).at(0), kCardTypeQueue, false, 0, 0), 4, 1);
    CardNode* stock = CardNode::create(makeCards({7}, 1).at(0), kCardTypeHeap, false, kHeapColumnRight, 0);
    place(stock, 4, 3);
    run(kDt);
    EXPECT_NE(screenshot("TableViews_CardFaces"), "");

    auto at = [&](int row, int col, float fx, float fy) {
        engine::Vec2 top(R(30) + card.width / 2 + col * stepX, winH() * 2 - R(40) - row * stepY);
        return (top + engine::Vec2(card.width * fx, -card.height * fy)) * 0.5f;
    };
    for (int suit = 1; suit <= 4; ++suit) {
        // A number card's suit picture sits in its lower middle; a court card's picture is framed.
        EXPECT_TRUE(looksLike(pixel(at(suit - 1, 4, 0.0f, 1 - R(110) / card.height)), suitColour(suit))) << suit;
        EXPECT_TRUE(looksLike(pixel(at(suit - 1, 12, -0.39f, 1 - R(169) / card.height)), suitColour(suit))) << suit;
        EXPECT_TRUE(looksLike(pixel(at(suit - 1, 0, -0.45f, 0.95f)), kFrontColour)) << suit;
    }
    EXPECT_TRUE(isBack(pixel(at(4, 0, 0.0f, 0.5f))));
    EXPECT_TRUE(isBack(pixel(at(4, 1, 0.0f, 0.5f)))) << "a face-up blank shows its back";
    EXPECT_TRUE(isBack(pixel(at(4, 3, 0.0f, 0.5f)))) << "the mirrored stock card covers its own place";
}

TEST_F(ScreenshotsTest, TheDealtPilesRightHanded) {
    DealtTable t = deal(2026);
    EXPECT_NE(screenshot("TableViews_DealRightHanded"), "");
    probeDealtTable(t);
    EXPECT_GT(t.heap->getCardNodePosition(kHeapColumnRight, 0, true).x,
              t.heap->getCardNodePosition(kHeapColumnLeft, 0, true).x);
}

TEST_F(ScreenshotsTest, TheDealtPilesLeftHanded) {
    setLeftHand(true);
    DealtTable t = deal(2026);
    EXPECT_NE(screenshot("TableViews_DealLeftHanded"), "");
    probeDealtTable(t);
    EXPECT_LT(t.heap->getCardNodePosition(kHeapColumnRight, 0, true).x,
              t.heap->getCardNodePosition(kHeapColumnLeft, 0, true).x);
}

TEST_F(ScreenshotsTabletTest, TheDealtPilesOnATablet) {
    DealtTable t = deal(2026);
    EXPECT_NE(screenshot("TableViews_DealTablet"), "");
    probeDealtTable(t);
}

TEST_F(ScreenshotsTest, AStockCardHalfWayOntoTheWaste) {
    DealtTable t = deal(7);
    engine::Size card = CardNode::getSize();
    CardList next;
    next.pushBack(makeCards({cardId(1, 5)}).at(0));
    t.heap->turn(next);
    run(0.15f);
    EXPECT_NE(screenshot("TableViews_StockFlipHalfWay"), "");
    // Three quarters through, the card's face stands beside the stock, over the waste's edge.
    engine::Vec2 stock = t.heap->getCardNodePosition(kHeapColumnRight, 0, true);
    engine::Color4B face = pixel(stock + engine::Vec2(-card.width * 0.75f, -card.height * 0.5f));
    EXPECT_FALSE(isBack(face));
    EXPECT_GT(int(face.r) + face.g + face.b, 200) << "not the empty table";
}
