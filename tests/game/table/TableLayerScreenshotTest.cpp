// Pictures of the table for a person to look at, with probes of what must be where: a dealt table
// on a phone, the same left-handed and on a tablet, and the table mid-deal, mid stock turn and
// mid finish.
#include <gtest/gtest.h>

#include <functional>

#include "TableLayerFixture.h"
#include "game/rules/RulesFixture.h"
#include "game/table/CardNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/HeapNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

using tablelayertest::TableLayerStage;
using tablelayertest::TabletTableLayer;

namespace {

// A point of a card's ground that no picture covers, court pictures included: near its lower
// left corner, inside the border.
engine::Vec2 groundPoint(TableLayer* table, CardType type, int column, int index) {
    float scale = DeviceUtil::getCardScaleForPad();
    return table->getCardNodePosition(type, column, index, true, false) +
           engine::Vec2(-tablelayout::R(98) * scale, -tablelayout::R(318) * scale);
}

bool isFront(const engine::Color4B& c) { return c.r > 230 && c.g > 230 && c.b > 220; }
bool isBack(const engine::Color4B& c) { return c.b > c.r + 60 && c.b > 140; }
bool isDark(const engine::Color4B& c) { return c.r < 40 && c.g < 60 && c.b < 40; }

using Probe = std::function<engine::Color4B(const engine::Vec2&)>;

void expectDealtTable(const Probe& pixel, TableLayer* table) {
    TableData* data = table->getTableData();
    for (int c = 0; c < kQueueColumnCount; ++c) {
        EXPECT_TRUE(isFront(pixel(groundPoint(table, kCardTypeQueue, c, c)))) << "top of column " << c;
    }
    EXPECT_TRUE(isBack(pixel(groundPoint(table, kCardTypeHeap, kHeapColumnRight, 0)))) << "the stock";
    int waste = data->getHeap()->getHeapLeft()->getCount();
    EXPECT_TRUE(isFront(pixel(groundPoint(table, kCardTypeHeap, kHeapColumnLeft, waste - 1)))) << "the waste";
    EXPECT_FALSE(isFront(pixel(groundPoint(table, kCardTypeCollect, 0, 0)))) << "an empty foundation";
}

} // namespace

class TableLayerPictures : public TableLayerStage {};
class TabletTableLayerPictures : public TabletTableLayer {};

TEST_F(TableLayerPictures, DealtOnAPhone) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    advance(0.02f);
    expectDealtTable([this](const engine::Vec2& p) { return pixel(p); }, table);
    // Right-handed: the stock stands right of column 6's top card, foundation 0 left.
    EXPECT_GT(table->getCardNodePosition(kCardTypeHeap, kHeapColumnRight, 0, true, false).x, winW() / 2);
    EXPECT_NE(screenshot("TableLayer_DealtOnAPhone"), "");
}

TEST_F(TableLayerPictures, DealtLeftHanded) {
    setLeftHand(true);
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    advance(0.02f);
    expectDealtTable([this](const engine::Vec2& p) { return pixel(p); }, table);
    EXPECT_LT(table->getCardNodePosition(kCardTypeHeap, kHeapColumnRight, 0, true, false).x, winW() / 2);
    EXPECT_GT(table->getCardNodePosition(kCardTypeQueue, 0, 0, true, false).x, winW() / 2);
    EXPECT_NE(screenshot("TableLayer_DealtLeftHanded"), "");
}

TEST_F(TabletTableLayerPictures, DealtOnATablet) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    advance(0.02f);
    expectDealtTable([this](const engine::Vec2& p) { return pixel(p); }, table);
    EXPECT_NE(screenshot("TableLayer_DealtOnATablet"), "");
}

TEST_F(TableLayerPictures, MidDeal) {
    TableLayer* table = addTable(tablelayertest::storedDeal());
    advance(1.0f);
    // The first cards are home face down; the stock has not come in yet.
    EXPECT_TRUE(isBack(pixel(groundPoint(table, kCardTypeQueue, 0, 0))));
    EXPECT_FALSE(isBack(pixel(groundPoint(table, kCardTypeHeap, kHeapColumnRight, 0))));
    EXPECT_NE(screenshot("TableLayer_MidDeal"), "");
}

TEST_F(TableLayerPictures, MidStockTurn) {
    setHeapTurnCount(kHeapTurnCountThree);
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    engine::Vec2 stock = stockPoint();
    tap(stock.x, stock.y);
    advance(0.25f);
    // Three cards are on their way; the waste's older cards have slid under the third fan place.
    EXPECT_TRUE(table->getHeapNode()->getCardNodesIsAni());
    EXPECT_TRUE(isFront(pixel(groundPoint(table, kCardTypeHeap, kHeapColumnLeft, 0))));
    EXPECT_NE(screenshot("TableLayer_MidStockTurn"), "");
}

TEST_F(TableLayerPictures, MidFinish) {
    TableLayer* table = dealtTable(tablelayertest::storedDeal());
    TableData* data = table->getTableData();
    rulestest::clearTableau(data);
    rulestest::setStock(data, {});
    rulestest::setWaste(data, {});
    for (int suit = 1; suit <= 4; ++suit) {
        rulestest::setColumn(data, suit - 1,
                             {rulestest::id(suit, 13), rulestest::id(suit, 12), rulestest::id(suit, 11),
                              rulestest::id(suit, 10), rulestest::id(suit, 9), rulestest::id(suit, 8),
                              rulestest::id(suit, 7), rulestest::id(suit, 6), rulestest::id(suit, 5),
                              rulestest::id(suit, 4), rulestest::id(suit, 3), rulestest::id(suit, 2),
                              rulestest::id(suit, 1)},
                             0);
    }
    relay();
    table->win();
    advance(0.8f);
    // Suit 1 has landed its first cards; suit 4's ace lands only at 1.16 s.
    EXPECT_TRUE(isFront(pixel(groundPoint(table, kCardTypeCollect, 0, 0))));
    EXPECT_FALSE(isFront(pixel(groundPoint(table, kCardTypeCollect, 3, 0))));
    EXPECT_TRUE(isDark(pixel(engine::Vec2(3, 3))));
    EXPECT_NE(screenshot("TableLayer_MidFinish"), "");
}
