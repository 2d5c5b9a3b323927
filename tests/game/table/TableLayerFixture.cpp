/*
 * Puts a playable table on the table views' stage, drives it by touches and frames, and compares
 * its views with its model. SetUp installs one touch listener that passes each phase to whatever
 * table m_table points to, and adopt sets that pointer, hooks the callbacks to m_events and adds
 * the table to the scene. dealtTable goes through adopt, waits for the deal to end and clears the
 * events, so a test starts from a quiet table. For hand-laid positions relayViews rebuilds the
 * pile views from the model, and viewMismatch names the first difference between the two.
 */
#include "TableLayerFixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "app/records/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "support/ScratchFolder.h"

namespace tablelayertest {

namespace {

// The collect effect: one movement of 0.5 s named after the armature, whose one bone shows nothing.
const char* kCollectArmature = R"({
  "armatures": [
    { "name": "CollectCardEffect", "width": 60, "height": 40, "bones": ["glow"],
      "movements": [ { "name": "CollectCardEffect", "length": 0.5, "loop": false,
                       "bones": { "glow": [ {"time": 0, "image": ""} ] } } ] } ]
})";

const std::string& resourceFolder() {
    // Both statics are initialised on the first call, so the armature file is written once and
    // shared by the tests that follow.
    static testsupport::ScratchFolder folder("table-resources");
    static bool written = folder.write("GameLayer/Animations/CollectCardEffect/CollectCardEffect.ExportJson",
                                       kCollectArmature);
    (void)written;
    return folder.path();
}

LevelCfg* configWith(int level, const std::vector<int>& ids) {
    LevelCfg* cfg = new LevelCfg(level);
    cfg->autorelease();
    // Adds to the id list the new config already holds. With no ids that list stays empty, which
    // is how generatedDeal asks the table to make its own deal.
    for (int id : ids) cfg->getCardIDs()->add(quillo2d::QLNumber::create(id));
    return cfg;
}

} // namespace

LevelCfg* storedDeal(int level) {
    std::vector<int> ids(kCardDeckCount);
    for (int i = 0; i < kCardDeckCount; ++i) ids[i] = i + 1;
    // Each level gets a seed of its own, and so a fixed order: level 3 gives 3 * 7919 + 17 =
    // 23774.
    std::mt19937 order(static_cast<uint32_t>(level) * 7919u + 17u);
    std::shuffle(ids.begin(), ids.end(), order);
    return configWith(level, ids);
}

LevelCfg* generatedDeal(int level) { return configWith(level, {}); }

void TableLayerStage::SetUp() {
    // Has to come first: it clears the search paths, which would drop the one added below, and it
    // creates m_scene, which the touch layer is added to.
    tabletest::TableStage::SetUp();
    m_resources = resourceFolder();
    engine::FileUtils::getInstance()->addSearchPath(m_resources, true);
    // Settings outlive a single test, so both are put back to a known value here instead of
    // relying on what the last test left.
    setHeapTurnCount(kHeapTurnCountOne);
    setLeftHand(false);

    // The listener hangs on a layer of its own and not on the table, so it stays in place when a
    // test removes one table and adds the next.
    engine::Layer* forward = engine::Layer::create();
    m_scene->addChild(forward);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Looks m_table up at each touch. Without a table the touch is refused, and a refused touch
    // brings no later phases to this listener.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return m_table && m_table->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        if (m_table) m_table->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        if (m_table) m_table->onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        if (m_table) m_table->onTouchCancelled(touch, event);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, forward);
    m_frames = 0;
    m_events.clear();
}

void TableLayerStage::TearDown() {
    // The pointer goes first, so that the listener finds no table while the scene is being taken
    // down.
    m_table = nullptr;
    tabletest::TableStage::TearDown();
}

// Counts its frames for now(); frames run through the base class's run are not counted there.
void TableLayerStage::advance(float seconds) {
    long count = std::lround(seconds / kDt);
    for (long i = 0; i < count; ++i) {
        director()->mainLoop(kDt);
        ++m_frames;
    }
}

bool TableLayerStage::untilPlaying(float limit) {
    for (float waited = 0.0f; waited < limit; waited += kDt) {
        if (m_table->isCanTouch()) return true;
        advance(kDt);
    }
    // Looks once more, because the last advance in the loop may have brought the table to the
    // playing state.
    return m_table->isCanTouch();
}

namespace {

// Covers the node itself and everything below it, and stops at the first running action.
bool anyActionBelow(engine::Node* node) {
    if (node->getNumberOfRunningActions() > 0) return true;
    for (engine::Node* child : node->getChildren()) {
        if (anyActionBelow(child)) return true;
    }
    return false;
}

bool anyCardAnimating(engine::Node* node) {
    std::vector<CardNode*> cards;
    collectCardNodes(node, cards);
    for (CardNode* card : cards) {
        if (card->getIsAni()) return true;
    }
    return false;
}

} // namespace

bool TableLayerStage::settle(float limit) {
    // Looks before it advances, so a table already at rest uses no frames. It then goes in steps
    // of ten frames, so time may run on by up to about 0.1 s after the last movement. Actions, the
    // cards' own animation flags and carried runs are checked separately, and all three must be
    // quiet at the same moment.
    for (float waited = 0.0f; waited < limit; waited += 0.1f) {
        if (!anyActionBelow(m_table) && !anyCardAnimating(m_table) &&
            m_table->getMoveNode()->getMoveColumnNodes().empty())
            return true;
        advance(0.1f);
    }
    return false;
}

TableLayer* TableLayerStage::addTable(TableData* data) {
    return adopt(TableLayer::create(data, kTopBar, kBottomBar, kTableWidth));
}

TableLayer* TableLayerStage::adopt(TableLayer* table) {
    m_table = table;
    if (!m_table) return nullptr;
    // Hooked up before the table joins the scene, so that no report made from then on is missed.
    m_table->addMovesCallback = [this]() { m_events.push_back("move"); };
    m_table->winAutoCallback = [this]() { m_events.push_back("winAuto"); };
    m_table->winCallback = [this]() { m_events.push_back("win"); };
    m_table->loseCallback = [this]() { m_events.push_back("lose"); };
    m_table->updateScoreCallback = [this](int points) {
        // A negative number brings its own sign, so only gains need one added: 5 becomes "+5", -2
        // stays "-2" and zero is "0".
        m_events.push_back((points > 0 ? "+" : "") + std::to_string(points));
    };
    m_scene->addChild(m_table);
    return m_table;
}

TableLayer* TableLayerStage::addTable(LevelCfg* cfg) { return addTable(TableData::create(cfg)); }

TableLayer* TableLayerStage::dealtTable(LevelCfg* cfg) {
    if (!addTable(cfg)) return nullptr;
    // Playing is awaited first and rest second, since settle alone could find a quiet moment
    // before the table accepts touches. A deal that does not end is recorded as a failure, but the
    // table is still returned.
    if (!untilPlaying() || !settle()) ADD_FAILURE() << "the deal did not end";
    m_events.clear();
    return m_table;
}

void TableLayerStage::relay() {
    // Only the pile views are remade. A run still being carried is left alone and makes the check
    // below fail, so settle the table before laying piles by hand.
    relayViews(m_table);
    EXPECT_EQ(viewMismatch(m_table), "");
}

void TableLayerStage::setHeapTurnCount(int count) { DataManager::sharedAppSettings()->setHeapTurnCount(count); }


engine::Vec2 TableLayerStage::cardPoint(CardType type, int column, int index) const {
    // The position is the card's top edge and y grows upwards, so 8 units down lies on the strip
    // that stays visible when another card overlaps this one.
    return m_table->getCardNodePosition(type, column, index, true, false) + engine::Vec2(0, -8);
}

engine::Vec2 TableLayerStage::stockPoint() const {
    return m_table->getHeapNode()->getCardNodePosition(kHeapColumnRight, 0, true) + engine::Vec2(0, -30);
}

void TableLayerStage::drag(const engine::Vec2& from, const engine::Vec2& to, int id) {
    touchBegan(id, from.x, from.y);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // The last step ends on the target itself: a drag from 0 to 100 moves to 25, 50, 75 and
        // 100. No frame runs between the touches.
        engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
        touchMoved(id, at.x, at.y);
    }
    touchEnded(id, to.x, to.y);
}

std::vector<std::string> TableLayerStage::takeEvents() {
    std::vector<std::string> events;
    // The swap leaves m_events empty, so each event is handed out once and the next call starts
    // fresh.
    events.swap(m_events);
    return events;
}

void collectCardNodes(engine::Node* node, std::vector<CardNode*>& out) {
    for (engine::Node* child : node->getChildren()) {
        // The search does not go below a card. Results are appended, so the caller passes an empty
        // list if it wants this subtree alone.
        if (CardNode* card = dynamic_cast<CardNode*>(child)) {
            out.push_back(card);
        } else {
            collectCardNodes(child, out);
        }
    }
}

namespace {

struct PileView {
    CardType type;
    int column;
    // Points into the model's own list and does not own it, so the model must not change while the
    // view is in use.
    const CardList* cards;
    CardNodeList nodes;
};

std::string describe(const PileView& pile) {
    std::ostringstream text;
    text << "pile (" << pile.type << ", " << pile.column << ")";
    return text.str();
}

} // namespace

void relayViews(TableLayer* table) {
    TableData* data = table->getTableData();
    QueueNode* queue = table->getQueueNode();
    for (int c = 0; c < kQueueColumnCount; ++c) {
        // The old nodes go before the new ones are made, or the pile would hold both sets. They
        // are made visible afterwards because viewMismatch rejects a hidden node.
        queue->removeCardNodesByIndex(c, 0);
        queue->createCardNodes(data->getQueue()->getCards(c, 0), c, 0, false);
        queue->setCardNodesVisible(c, 0, true);
    }
    HeapNode* heap = table->getHeapNode();
    for (int c : {kHeapColumnLeft, kHeapColumnRight}) {
        heap->removeCardNodesByIndex(c, 0);
        heap->createCardNodes(data->getHeap()->getCards(c, 0), c, 0);
        heap->setCardNodesVisible(c, 0, true);
    }
    CollectNode* collect = table->getCollectNode();
    for (int c = 0; c < kCollectColumnCount; ++c) {
        collect->removeCardNodesByIndex(c, 0);
        collect->createCardNodes(data->getCollect()->getCards(c, 0), c, 0);
        collect->setCardNodesVisible(c, 0, true);
    }
    // Hints name cards by pile and index, so a list from before the piles were relaid would point
    // at the wrong places.
    data->hint();
}

std::string viewMismatch(TableLayer* table) {
    TableData* data = table->getTableData();
    std::vector<PileView> piles;
    for (int c = 0; c < kQueueColumnCount; ++c)
        piles.push_back({kCardTypeQueue, c, &data->getQueue()->getColumn(c)->getCardList(),
                         table->getQueueNode()->getCardNodes(c, 0)});
    piles.push_back({kCardTypeHeap, kHeapColumnLeft, &data->getHeap()->getHeapLeft()->getCardList(),
                     table->getHeapNode()->getCardNodes(kHeapColumnLeft, 0)});
    piles.push_back({kCardTypeHeap, kHeapColumnRight, &data->getHeap()->getHeapRight()->getCardList(),
                     table->getHeapNode()->getCardNodes(kHeapColumnRight, 0)});
    for (int c = 0; c < kCollectColumnCount; ++c)
        piles.push_back({kCardTypeCollect, c, &data->getCollect()->getColumn(c)->getCardList(),
                         table->getCollectNode()->getCardNodes(c, 0)});

    std::vector<CardNode*> inPiles;
    for (const PileView& pile : piles) {
        // Comes before the card checks, so that one index is valid in both lists in the loop
        // below.
        if (pile.nodes.size() != pile.cards->size()) {
            return describe(pile) + ": " + std::to_string(pile.nodes.size()) + " nodes for " +
                   std::to_string(pile.cards->size()) + " cards";
        }
        for (size_t i = 0; i < pile.nodes.size(); ++i) {
            CardNode* node = pile.nodes.at(i);
            const CardData* card = pile.cards->at(i);
            std::string at = describe(pile) + " index " + std::to_string(i);
            // Shape and number decide whether the card is the right one; the ids only serve the
            // message.
            if (node->getShape() != card->getShape() || node->getNum() != card->getNum())
                return at + ": node " + std::to_string(node->getCardID()) + ", card " +
                       std::to_string(card->getCardID());
            if (node->getIsForward() != card->getIsForward()) return at + ": face differs";
            // Asks for the place in the pile's own coordinates, as a node's position is relative
            // to its parent; cardPoint passes true for a world point. The 0.01 allows for
            // rounding.
            engine::Vec2 place = table->getCardNodePosition(pile.type, pile.column, static_cast<int>(i), false, false);
            if (std::fabs(node->getPositionX() - place.x) > 0.01f || std::fabs(node->getPositionY() - place.y) > 0.01f)
                return at + ": off its place";
            if (!node->isVisible()) return at + ": hidden";
            if (node->getIsAni()) return at + ": animating";
            inPiles.push_back(node);
        }
    }
    if (!table->getMoveNode()->getMoveColumnNodes().empty()) return "a carried run is left";
    std::vector<CardNode*> all;
    collectCardNodes(table, all);
    // Sorted by address, the two lists can be compared as sets whatever order the tree and the
    // piles give.
    std::sort(all.begin(), all.end());
    std::vector<CardNode*> listed = inPiles;
    std::sort(listed.begin(), listed.end());
    // Equal neighbours in the sorted list mean that two piles hold the same node.
    if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) return "a node is in two piles";
    // Finds card nodes that hang under the table but belong to no pile, such as one left behind by
    // an effect: 53 on the table against 52 listed.
    if (all != listed) {
        return std::to_string(all.size()) + " card nodes on the table, " + std::to_string(listed.size()) +
               " in the piles";
    }
    return "";
}

} // namespace tablelayertest
