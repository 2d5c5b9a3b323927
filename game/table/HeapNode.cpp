/*
 * Joins the stock and the waste under one node and passes each call to the side its column number
 * names. A turn, a recycle or an undo goes to both sides with the same cards, step and duration,
 * so what leaves one pile keeps time with what arrives on the other. The stock adds and removes
 * nodes of its own for this; no node is handed across. Both children must exist before any other
 * call, since the methods use them unchecked.
 */
#include "game/table/HeapNode.h"

#include "engine/base/Log.h"
#include "game/table/TableLayout.h"

namespace {

// Seconds between the starts of two cards, and the time one card's move takes. Three cards start
// at 0, 0.1 and 0.2, and the last is done at 0.4.
constexpr float kStep = 0.1f;
constexpr float kDuration = 0.2f;

} // namespace

HeapNode* HeapNode::create(HeapData* data) { return engine::createAutoreleased<HeapNode>(data); }

// Any false return here means there is no usable node: the model is checked before it is asked for
// its halves, and both piles must be created before they are placed and added.
bool HeapNode::init(HeapData* data) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: stock and waste have no model");
        return false;
    }
    m_heapLeftNode = HeapLeftNode::create(data->getHeapLeft());
    m_heapRightNode = HeapRightNode::create(data->getHeapRight());
    if (!m_heapLeftNode || !m_heapRightNode) return false;
    placePiles();
    addChild(m_heapLeftNode);
    addChild(m_heapRightNode);
    return true;
}

// Left-handed, the pair stands at the window's left edge and the waste's fan still opens to the
// left of its top card, so the waste keeps room for two fanned cards beside the stock.
void HeapNode::placePiles() {
    // x counts from the table's right edge, so both piles have negative positions and subtracting
    // the window width moves a pile to the left side.
    float winW = tablelayout::winWidth();
    float waste = tablelayout::pick(375, 410);
    float stock = tablelayout::pick(147, 222);
    if (tablelayout::isLeftHand()) {
        // With the first value of each pick the waste's top card stands 375 + 188 = 563 from the
        // left edge and the stock 147. Two fan steps of 94 reach back to 375, which leaves the
        // same 228 between fan and stock as the right-handed 375 - 147.
        m_heapLeftNode->setPosition(waste - winW + 2 * tablelayout::pick(94, 76), 0.0f);
        m_heapRightNode->setPosition(stock - winW, 0.0f);
    } else {
        m_heapLeftNode->setPosition(-waste, 0.0f);
        m_heapRightNode->setPosition(-stock, 0.0f);
    }
}

void HeapNode::setValidCards(HeapData* data) {
    if (data) m_heapRightNode->setValidCards(data->getHeapRight());
}

CardNodeList HeapNode::getCardNodes(int column, int from) const {
    if (column == kHeapColumnLeft) return m_heapLeftNode->getCardNodes(from);
    if (column == kHeapColumnRight) return m_heapRightNode->getCardNodes(from);
    return CardNodeList();
}

engine::Vec2 HeapNode::getCardNodePosition(int column, int index, bool world) const {
    if (column == kHeapColumnLeft) return m_heapLeftNode->getCardNodePosition(index, world);
    if (column == kHeapColumnRight) return m_heapRightNode->getCardNodePosition(index, world);
    return engine::Vec2::ZERO;
}

void HeapNode::createCardNodes(const CardList& cards, int column, int index) {
    if (column == kHeapColumnLeft) m_heapLeftNode->createCardNodes(cards, index);
    if (column == kHeapColumnRight) m_heapRightNode->createCardNodes(cards, index);
}

void HeapNode::removeCardNodesByCount(int column, int count) {
    if (column == kHeapColumnLeft) m_heapLeftNode->removeCardNodesByCount(count);
    if (column == kHeapColumnRight) m_heapRightNode->removeCardNodesByCount(count);
}

void HeapNode::removeCardNodesByIndex(int column, int index) {
    if (column == kHeapColumnLeft) m_heapLeftNode->removeCardNodesByIndex(index);
    if (column == kHeapColumnRight) m_heapRightNode->removeCardNodesByIndex(index);
}

void HeapNode::setCardNodesVisible(int column, int index, bool visible) {
    if (column == kHeapColumnLeft) m_heapLeftNode->setCardNodesVisible(index, visible);
    if (column == kHeapColumnRight) m_heapRightNode->setCardNodesVisible(index, visible);
}

void HeapNode::setCardNodesIsAni(int column, int index, bool isAni) {
    if (column == kHeapColumnLeft) m_heapLeftNode->setCardNodesIsAni(index, isAni);
    if (column == kHeapColumnRight) m_heapRightNode->setCardNodesIsAni(index, isAni);
}

bool HeapNode::getCardNodesIsAni() const {
    return m_heapLeftNode->getCardNodesIsAni() || m_heapRightNode->getCardNodesIsAni();
}

bool HeapNode::getCardNodesIsAni(int column) const {
    if (column == kHeapColumnLeft) return m_heapLeftNode->getCardNodesIsAni();
    if (column == kHeapColumnRight) return m_heapRightNode->getCardNodesIsAni();
    return false;
}

bool HeapNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    // One marked card on either side blocks both, so no press can start while a recycle or an undo
    // is still running.
    if (getCardNodesIsAni()) return false;
    if (m_heapLeftNode->isMoveBegin(point, column, index)) return true;
    // The stock accepts a press on its bare placeholder. Without this test, a press there with no
    // cards on either side would count as a recycle.
    if (m_heapLeftNode->getCardNodeCount() == 0 && m_heapRightNode->getCardNodeCount() == 0) return false;
    return m_heapRightNode->isMoveBegin(point, column, index);
}

void HeapNode::autoMoveCancel(int column, int index) {
    if (column == kHeapColumnLeft) m_heapLeftNode->autoMoveCancel(index);
}

bool HeapNode::win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay) {
    // The stock is searched only when the waste does not have the card, so a single side fills the
    // position and the delay.
    return m_heapLeftNode->win(card, tops, outPos, outDelay) || m_heapRightNode->win(card, tops, outPos, outDelay);
}

void HeapNode::shuffle(HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardColumn() == kHeapColumnRight) m_heapRightNode->shuffle(hint);
    if (hint->getPreCardColumn() == kHeapColumnLeft) m_heapLeftNode->shuffle(hint);
}

float HeapNode::deal() { return m_heapRightNode->deal(); }

float HeapNode::turn(const CardList& cards) {
    m_heapRightNode->turn(cards, kStep, kDuration);
    m_heapLeftNode->turn(cards, kStep, kDuration);
    // The wait grows by a full move per card although the moves overlap: three cards give 0.6
    // seconds against 0.4 of flipping.
    return cards.size() * kDuration;
}

float HeapNode::turnBack(const CardList& cards) {
    m_heapLeftNode->turnBack(kStep, kDuration);
    // The stock takes the cards only while it has no nodes; otherwise it leaves its pile as it is.
    m_heapRightNode->turnBack(cards, kStep, kDuration);
    return cards.size() * kDuration;
}

void HeapNode::undoTurn(const CardList& cards) {
    m_heapLeftNode->undoTurn(cards, kStep, kDuration);
    m_heapRightNode->undoTurn(cards, kStep, kDuration);
}

void HeapNode::undoTurnBack(const CardList& cards) {
    m_heapRightNode->undoTurnBack(cards, kStep, kDuration);
    m_heapLeftNode->undoTurnBack(cards, kStep, kDuration);
}

void HeapNode::leftMoveEndAni() { m_heapLeftNode->moveEndAni(); }

void HeapNode::preWin(const CardList& cards) { m_heapRightNode->preWin(cards); }

void HeapNode::updateLeftHand() {
    // Placing again reads the hand setting anew, so the piles change sides at once, without an
    // animation.
    placePiles();
    m_heapRightNode->updateLeftHand();
}
