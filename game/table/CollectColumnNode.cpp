/*
 * Shows one foundation as a stack in which each card lies on the node's origin, and answers
 * whether a touch lifts its top card or a dropped card may join it. Cards are appended by
 * createCardNodes and kept in m_cardNodes, bottom first, so the list size is also the index of the
 * next free place. Work shared with other piles goes to the pilenodes helpers. The touch tests
 * take world points and write column and index just when they return true.
 */
#include "game/table/CollectColumnNode.h"

#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "game/table/DeviceUtil.h"
#include "game/table/PileNodes.h"
#include "game/table/SpriteUtil.h"

CollectColumnNode* CollectColumnNode::create(CollectColumnData* data, int column) {
    return engine::createAutoreleased<CollectColumnNode>(data, column);
}

bool CollectColumnNode::init(CollectColumnData* data, int column) {
    if (!engine::Node::init()) return false;
    // The model is needed for creation but not read here; the cards come later through
    // createCardNodes.
    if (!data) {
        engine::log("Warning: foundation %d has no model", column);
        return false;
    }
    m_column = column;
    pilenodes::addPlaceholder(this, "main/shadow_A.png");
    return true;
}

CardNodeList CollectColumnNode::getCardNodes(int from) const { return pilenodes::getCardNodes(m_cardNodes, from); }

engine::Vec2 CollectColumnNode::getCardNodePosition(int, bool world) const {
    return world ? convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
}

void CollectColumnNode::createCardNodes(const CardList& cards, int index) {
    // Cards can be added at the top and nowhere else: with three cards on the pile, index 3 is
    // accepted and any other call is ignored, so list order and card index stay in step.
    if (index != getCardNodeCount()) return;
    for (size_t k = 0; k < cards.size(); ++k) {
        CardNode* node = CardNode::create(cards.at(k), kCardTypeCollect, false, m_column, index + static_cast<int>(k));
        addChild(node);
        m_cardNodes.pushBack(node);
        node->setPosition(engine::Vec2::ZERO);
    }
}

void CollectColumnNode::removeCardNodesByCount(int count) { pilenodes::removeByCount(m_cardNodes, count); }

void CollectColumnNode::removeCardNodesByIndex(int index) { pilenodes::removeByIndex(m_cardNodes, index); }

void CollectColumnNode::setCardNodesVisible(int index, bool visible) {
    pilenodes::setVisible(m_cardNodes, index, visible);
}

void CollectColumnNode::setCardNodesIsAni(int index, bool isAni) { pilenodes::setIsAni(m_cardNodes, index, isAni); }

bool CollectColumnNode::getCardNodesIsAni() const { return pilenodes::anyAni(m_cardNodes); }

bool CollectColumnNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    if (m_cardNodes.empty()) return false;
    if (!pilenodes::cardRect(engine::Vec2::ZERO).containsPoint(convertToNodeSpace(point))) return false;
    // While a card of this pile is animating, none can be picked up.
    if (getCardNodesIsAni()) return false;
    column = m_column;
    index = getCardNodeCount() - 1;
    return true;
}

bool CollectColumnNode::isMoveEnd(const engine::Vec2& point, CardNode* card, float, int& column, int& index) const {
    if (!card) return false;
    // The drop is tested as a whole card placed at the point, so overlapping the foundation is
    // enough; the point itself may lie outside it.
    engine::Rect drop = pilenodes::cardRect(convertToNodeSpace(point));
    if (!drop.intersectsRect(pilenodes::cardRect(engine::Vec2::ZERO))) return false;
    if (m_cardNodes.empty()) {
        // An empty foundation starts with an ace, of any suit.
        if (card->getNum() != kCardNumAce) return false;
        column = m_column;
        index = 0;
        return true;
    }
    if (getCardNodesIsAni() || !isNextCardValid(m_cardNodes.back(), card)) return false;
    column = m_column;
    // The place the card would take: a three dropped on ace and two gets index 2.
    index = getCardNodeCount();
    return true;
}

void CollectColumnNode::autoMoveCancel(int index) {
    pilenodes::shake(this, m_cardNodes, index, [](int) { return engine::Vec2::ZERO; });
}

// True when upper has the suit of lower and is exactly one rank higher; a null on either side is
// refused.
bool CollectColumnNode::isNextCardValid(CardNode* lower, CardNode* upper) {
    return lower && upper && lower->getShape() == upper->getShape() && upper->getNum() == lower->getNum() + 1;
}
