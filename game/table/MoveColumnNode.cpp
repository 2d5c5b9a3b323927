/*
 * Holds a run of cards as a column of its own, the first card at the origin and the others below
 * it.
 */
#include "game/table/MoveColumnNode.h"

#include "game/table/TableLayout.h"

MoveColumnNode* MoveColumnNode::create() { return engine::createAutoreleased<MoveColumnNode>(); }

bool MoveColumnNode::init() { return engine::Node::init(); }

// The step equals the tableau's face-up step, so a run lifted from a column covers its cards.
void MoveColumnNode::createCards(const CardList& cards) {
    float step = tablelayout::pick(92, 72);
    for (CardData* card : cards) {
        CardNode* node = CardNode::create(card, kCardTypeNone, false, -1, -1);
        // The count is taken before the node joins the list, so with a step of 92 the cards lie at
        // 0, -92 and -184.
        node->setPosition(0.0f, -step * getCardsCount());
        addChild(node);
        m_cardNodes.pushBack(node);
    }
}

// Needs at least one card.
CardNode* MoveColumnNode::frontCard() const { return m_cardNodes.front(); }

bool MoveColumnNode::isSameCards(const CardList& cards) const {
    // Equal sizes keep the index below in range; cards then match by shape and number, not by
    // object.
    if (cards.size() != m_cardNodes.size()) return false;
    for (size_t k = 0; k < cards.size(); ++k) {
        CardNode* node = m_cardNodes.at(k);
        if (node->getShape() != cards.at(k)->getShape() || node->getNum() != cards.at(k)->getNum()) return false;
    }
    return true;
}

void MoveColumnNode::turnForword() {
    for (CardNode* node : m_cardNodes) node->setIsForward(true);
}

void MoveColumnNode::turnUnForword() {
    for (CardNode* node : m_cardNodes) node->setIsForward(false);
}
