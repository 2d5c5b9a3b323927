/*
 * Builds the tableau from its model as one child node per column and passes most calls on to the
 * column named by number. Hit tests and the finish instead ask the columns in turn and stop at the
 * first that accepts. The deal and the opening flips run on all columns together, and their return
 * values tell the caller how long to wait. Column numbers stay the same in both hands; only the
 * horizontal positions are mirrored.
 */
#include "game/table/QueueNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "game/table/DeviceUtil.h"
#include "game/table/PileNodes.h"
#include "game/table/SpriteUtil.h"
#include "game/table/TableLayout.h"

namespace {

constexpr float kDealStep = 0.08f;
constexpr float kDealFlight = 0.4f;
constexpr float kTurnInDealWait = 0.1f;
constexpr float kTurnInDealColumnStep = 0.1f;

// Gives the column's centre for the right hand before mirroring: column 2 is at 147 + 2 x 221 =
// 589 design units, or 222 + 2 x 196 = 614 with the tablet layout, then scaled by R.
float columnX(int column) {
    return DeviceUtil::isScaleForPad() ? tablelayout::R(222.0f + 196.0f * column)
                                       : tablelayout::R(147.0f + 221.0f * column);
}

float handedColumnX(int column) {
    // Mirroring about the window's middle puts column 0 on the right for the left hand.
    return tablelayout::isLeftHand() ? tablelayout::winWidth() - columnX(column) : columnX(column);
}

} // namespace

QueueNode* QueueNode::create(QueueData* data) { return engine::createAutoreleased<QueueNode>(data); }

bool QueueNode::init(QueueData* data) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: tableau has no model");
        return false;
    }
    const auto& columns = data->getQueueColumns();
    // The placeholders keep their places in both hands.
    for (size_t i = 0; i < columns.size(); ++i)
        pilenodes::addPlaceholder(this)->setPosition(columnX(static_cast<int>(i)), 0.0f);
    // The columns are added after all the placeholders, so the cards are drawn over them.
    for (size_t i = 0; i < columns.size(); ++i) {
        QueueColumnNode* column = QueueColumnNode::create(columns.at(i), static_cast<int>(i));
        // A column without a model fails, and the whole tableau fails with it rather than leaving
        // a gap in the numbering.
        if (!column) return false;
        column->setPosition(handedColumnX(static_cast<int>(i)), 0.0f);
        addChild(column);
        m_queueColumnNodes.pushBack(column);
    }
    return true;
}

QueueColumnNode* QueueNode::getColumnNode(int column) const {
    // A negative column means no column: the callers below then do nothing or answer empty, zero,
    // null or false. Any other number must be below the column count.
    return column < 0 ? nullptr : m_queueColumnNodes.at(static_cast<size_t>(column));
}

void QueueNode::setValidCards(QueueData* data) {
    if (!data) return;
    const auto& columns = data->getQueueColumns();
    // Stops at the shorter of view and model, so neither is read past its end.
    for (size_t i = 0; i < m_queueColumnNodes.size() && i < columns.size(); ++i)
        m_queueColumnNodes.at(i)->setValidCards(columns.at(i));
}

CardNodeList QueueNode::getCardNodes(int column, int from) const {
    QueueColumnNode* node = getColumnNode(column);
    return node ? node->getCardNodes(from) : CardNodeList();
}

engine::Vec2 QueueNode::getCardNodePosition(int column, int index, bool world, bool extraFaceDown) const {
    QueueColumnNode* node = getColumnNode(column);
    return node ? node->getCardNodePosition(index, world, extraFaceDown) : engine::Vec2::ZERO;
}

void QueueNode::createCardNodes(const CardList& cards, int column, int index, bool extraFaceDown) {
    if (QueueColumnNode* node = getColumnNode(column)) node->createCardNodes(cards, index, extraFaceDown);
}

void QueueNode::removeCardNodesByCount(int column, int count) {
    if (QueueColumnNode* node = getColumnNode(column)) node->removeCardNodesByCount(count);
}

void QueueNode::removeCardNodesByIndex(int column, int index) {
    if (QueueColumnNode* node = getColumnNode(column)) node->removeCardNodesByIndex(index);
}

CardNode* QueueNode::eraseMagicCardNodeByIndex(int column, int index) {
    QueueColumnNode* node = getColumnNode(column);
    return node ? node->eraseMagicCardNodeByIndex(index) : nullptr;
}

void QueueNode::removeMagicCardNode(int column, CardNode* card) {
    if (QueueColumnNode* node = getColumnNode(column)) node->removeMagicCardNode(card);
}

void QueueNode::setCardNodesVisible(int column, int index, bool visible) {
    if (QueueColumnNode* node = getColumnNode(column)) node->setCardNodesVisible(index, visible);
}

void QueueNode::setCardNodesIsAni(int column, int index, bool isAni) {
    if (QueueColumnNode* node = getColumnNode(column)) node->setCardNodesIsAni(index, isAni);
}

bool QueueNode::getCardNodesIsAni() const {
    // One marked card in any column is enough; the overload with a column number asks just that
    // one.
    for (QueueColumnNode* node : m_queueColumnNodes)
        if (node->getCardNodesIsAni()) return true;
    return false;
}

bool QueueNode::getCardNodesIsAni(int column) const {
    QueueColumnNode* node = getColumnNode(column);
    return node && node->getCardNodesIsAni();
}

bool QueueNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    // A column that refuses leaves column and index unwritten, so the search can go on with the
    // same variables.
    for (QueueColumnNode* node : m_queueColumnNodes)
        if (node->isMoveBegin(point, column, index)) return true;
    return false;
}

bool QueueNode::isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column,
                          int& index) const {
    // A dropped card may overlap two columns that would both take it; the lower column number then
    // wins, not the larger overlap.
    for (QueueColumnNode* node : m_queueColumnNodes)
        if (node->isMoveEnd(point, card, columnHeight, column, index)) return true;
    return false;
}

void QueueNode::autoMoveCancel(int column, int index) {
    if (QueueColumnNode* node = getColumnNode(column)) node->autoMoveCancel(index);
}

bool QueueNode::win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay) {
    // The search ends at the first column holding the card, so one removal is scheduled for each
    // call.
    for (QueueColumnNode* node : m_queueColumnNodes)
        if (node->win(card, tops, outPos, outDelay)) return true;
    return false;
}

void QueueNode::shuffle(HintData* hint) {
    if (!hint) return;
    if (QueueColumnNode* node = getColumnNode(hint->getPreCardColumn())) node->shuffle(hint);
}

// Passes run left to right and back again, one card of each column per pass.
float QueueNode::deal() {
    int passes = 0;
    // The longest column sets the number of passes; shorter ones drop out as their cards run out.
    for (QueueColumnNode* node : m_queueColumnNodes) passes = std::max(passes, node->getCardNodeCount());
    CardNodeList order;
    int columns = static_cast<int>(m_queueColumnNodes.size());
    for (int r = 0; r < passes; ++r) {
        for (int v = 0; v < columns; ++v) {
            // With columns of 1, 2 and 3 cards, pass 0 takes columns 0, 1, 2, pass 1 takes 2, 1
            // and pass 2 takes 2.
            QueueColumnNode* node = m_queueColumnNodes.at(static_cast<size_t>(r % 2 == 0 ? v : columns - 1 - v));
            // The count check comes first because front needs a list that is not empty.
            if (node->getCardNodeCount() > r) order.pushBack(node->getCardNodes(r).front());
        }
    }
    // The order must be complete before any column starts, since each card's wait is its place in
    // the whole table.
    for (QueueColumnNode* node : m_queueColumnNodes) node->deal(order, kDealStep, kDealFlight);
    if (order.empty()) return 0.0f;
    // The last card starts after all the others and then flies: 28 cards take 27 x 0.08 + 0.4 =
    // 2.56 s.
    return (order.size() - 1) * kDealStep + kDealFlight;
}

float QueueNode::turnInDeal() {
    for (QueueColumnNode* node : m_queueColumnNodes) node->turnInDeal(kTurnInDealWait, kTurnInDealColumnStep);
    if (m_queueColumnNodes.empty()) return 0.0f;
    // This is when the last column's mark is cleared: seven columns take 6 x 0.1 + 0.1 = 0.7 s.
    // Columns with nothing to turn do not shorten it.
    return (m_queueColumnNodes.size() - 1) * kTurnInDealColumnStep + kTurnInDealWait;
}

float QueueNode::turn(const CardList& cards, int column, int index) {
    QueueColumnNode* node = getColumnNode(column);
    return node ? node->turn(cards, index) : 0.0f;
}

void QueueNode::undoTurn(int column, int index) {
    if (QueueColumnNode* node = getColumnNode(column)) node->undoTurn(index);
}

void QueueNode::magicCardNodesAni(int column, int index) {
    if (QueueColumnNode* node = getColumnNode(column)) node->magicCardNodesAni(index);
}

// Cards are placed relative to their column, so moving the columns carries them along and no card
// needs a new position.
void QueueNode::updateLeftHand() {
    for (size_t i = 0; i < m_queueColumnNodes.size(); ++i)
        m_queueColumnNodes.at(i)->setPosition(handedColumnX(static_cast<int>(i)), 0.0f);
}
