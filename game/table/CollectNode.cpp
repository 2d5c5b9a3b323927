/*
 * Lays out the foundations in a row and passes pile operations on to the one asked for. init makes
 * one column node for each model column, in model order, so a node's place in m_collectColumnNodes
 * is its column number. Calls with a column go through getColumnNode and quietly do nothing, or
 * return an empty answer, when it gives null. Touch tests instead ask the foundations in turn and
 * stop at the first that accepts.
 */
#include "game/table/CollectNode.h"

#include "engine/base/Log.h"
#include "game/table/DeviceUtil.h"
#include "game/table/TableLayout.h"

namespace {

// Column 2 lies at 147 + 2 * 221 = 589 on a phone and at 222 + 2 * 196 = 614 on a tablet, before
// R. Left-handed play measures the same distance from the right edge, so column 0 becomes the
// rightmost.
float foundationX(int column) {
    float x = DeviceUtil::isScaleForPad() ? tablelayout::R(222.0f + 196.0f * column)
                                          : tablelayout::R(147.0f + 221.0f * column);
    return tablelayout::isLeftHand() ? tablelayout::winWidth() - x : x;
}

} // namespace

CollectNode* CollectNode::create(CollectData* data) { return engine::createAutoreleased<CollectNode>(data); }

bool CollectNode::init(CollectData* data) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: foundations have no model");
        return false;
    }
    const auto& columns = data->getCollectColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        CollectColumnNode* column = CollectColumnNode::create(columns.at(i), static_cast<int>(i));
        // One column without a model fails the whole node, as skipping it would shift the numbers
        // of the later columns.
        if (!column) return false;
        column->setPosition(foundationX(static_cast<int>(i)), 0.0f);
        addChild(column);
        m_collectColumnNodes.pushBack(column);
    }
    return true;
}

CollectColumnNode* CollectNode::getColumnNode(int column) const {
    // A negative column is caught before the cast, which would turn -1 into a huge index; the
    // upper end is left to the vector.
    return column < 0 ? nullptr : m_collectColumnNodes.at(static_cast<size_t>(column));
}

CardNodeList CollectNode::getCardNodes(int column, int from) const {
    CollectColumnNode* node = getColumnNode(column);
    return node ? node->getCardNodes(from) : CardNodeList();
}

engine::Vec2 CollectNode::getCardNodePosition(int column, int index, bool world) const {
    CollectColumnNode* node = getColumnNode(column);
    // With world false the answer is in the foundation's own coordinates, not in this node's.
    return node ? node->getCardNodePosition(index, world) : engine::Vec2::ZERO;
}

void CollectNode::createCardNodes(const CardList& cards, int column, int index) {
    if (CollectColumnNode* node = getColumnNode(column)) node->createCardNodes(cards, index);
}

void CollectNode::removeCardNodesByCount(int column, int count) {
    if (CollectColumnNode* node = getColumnNode(column)) node->removeCardNodesByCount(count);
}

void CollectNode::removeCardNodesByIndex(int column, int index) {
    if (CollectColumnNode* node = getColumnNode(column)) node->removeCardNodesByIndex(index);
}

void CollectNode::setCardNodesVisible(int column, int index, bool visible) {
    if (CollectColumnNode* node = getColumnNode(column)) node->setCardNodesVisible(index, visible);
}

void CollectNode::setCardNodesIsAni(int column, int index, bool isAni) {
    if (CollectColumnNode* node = getColumnNode(column)) node->setCardNodesIsAni(index, isAni);
}

// True as soon as one card on one foundation is animating.
bool CollectNode::getCardNodesIsAni() const {
    for (CollectColumnNode* node : m_collectColumnNodes)
        if (node->getCardNodesIsAni()) return true;
    return false;
}

bool CollectNode::getCardNodesIsAni(int column) const {
    CollectColumnNode* node = getColumnNode(column);
    return node && node->getCardNodesIsAni();
}

bool CollectNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    for (CollectColumnNode* node : m_collectColumnNodes)
        if (node->isMoveBegin(point, column, index)) return true;
    return false;
}

// A dropped card may overlap two foundations. An ace over a started column 0 and an empty column 1
// is refused by the first and taken by the second; an ace over two empty ones goes to the lower
// column.
bool CollectNode::isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column,
                            int& index) const {
    for (CollectColumnNode* node : m_collectColumnNodes)
        if (node->isMoveEnd(point, card, columnHeight, column, index)) return true;
    return false;
}

void CollectNode::autoMoveCancel(int column, int index) {
    if (CollectColumnNode* node = getColumnNode(column)) node->autoMoveCancel(index);
}

// Cards are children of their column node, so moving the columns takes them along.
void CollectNode::updateLeftHand() {
    for (size_t i = 0; i < m_collectColumnNodes.size(); ++i)
        m_collectColumnNodes.at(i)->setPosition(foundationX(static_cast<int>(i)), 0.0f);
}
