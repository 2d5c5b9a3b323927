/*
 * Shows the waste as a fan of up to three cards with the top one at the origin, and animates cards
 * coming from the stock and going back. A card's place depends on how many cards there are, so
 * adding or removing cards means moving the others too. turn and undoTurnBack create their cards
 * hidden and flagged as animating, reveal them one after another, and clear the flags with a
 * delayed action. turnBack and undoTurn share leaveFromTop, in which cards slide to the origin and
 * are then taken out.
 */
#include "game/table/HeapLeftNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/PileNodes.h"
#include "game/table/TableLayout.h"

namespace {

constexpr int kFanned = 3;
constexpr float kReFan = 0.1f;

float fanStep() { return tablelayout::pick(94, 76); }

void removeFromOwnWaste(engine::Ref* object) {
    auto* node = static_cast<CardNode*>(object);
    // The waste is looked up through the card when the action runs; a card that has left the waste
    // by then is passed over.
    if (auto* waste = dynamic_cast<HeapLeftNode*>(node->getParent())) waste->autoRemoveCardNode(node);
}

engine::FiniteTimeAction* removal(CardNode* node) { return quillo2d::QLCallFuncO::create(removeFromOwnWaste, node); }

} // namespace

HeapLeftNode* HeapLeftNode::create(HeapLeftData* data) { return engine::createAutoreleased<HeapLeftNode>(data); }

bool HeapLeftNode::init(HeapLeftData* data) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: waste has no model");
        return false;
    }
    return true;
}

CardNodeList HeapLeftNode::getCardNodes(int from) const { return pilenodes::getCardNodes(m_cardNodes, from); }

// The top card at the origin, the next two fanned to its left, every lower card under the third.
engine::Vec2 HeapLeftNode::fanSpot(int index, int count) const {
    // With five cards the factors are -2, -2, -2, -1, 0 from bottom to top; with two cards they
    // are -1, 0.
    int factor = (count > kFanned && index < count - kFanned) ? -(kFanned - 1) : index + 1 - count;
    return engine::Vec2(fanStep() * factor, 0.0f);
}

engine::Vec2 HeapLeftNode::getCardNodePosition(int index, bool world) const {
    engine::Vec2 point = fanSpot(index, getCardNodeCount());
    return world ? convertToWorldSpace(point) : point;
}

void HeapLeftNode::createCardNodes(const CardList& cards, int index) {
    // Adds at the top and nowhere else, so list order and card index agree.
    if (index != getCardNodeCount()) return;
    for (size_t k = 0; k < cards.size(); ++k) {
        CardNode* node = CardNode::create(cards.at(k), kCardTypeHeap, false, m_column, index + static_cast<int>(k));
        addChild(node);
        m_cardNodes.pushBack(node);
    }
    // Placed after all cards are in, because the fan depends on the final count. Cards already
    // lying there are not moved; turn slides them itself.
    for (int i = index; i < getCardNodeCount(); ++i)
        m_cardNodes.at(static_cast<size_t>(i))->setPosition(getCardNodePosition(i, false));
}

void HeapLeftNode::removeCardNodesByCount(int count) { pilenodes::removeByCount(m_cardNodes, count); }

void HeapLeftNode::removeCardNodesByIndex(int index) { pilenodes::removeByIndex(m_cardNodes, index); }

void HeapLeftNode::setCardNodesVisible(int index, bool visible) { pilenodes::setVisible(m_cardNodes, index, visible); }

void HeapLeftNode::setCardNodesIsAni(int index, bool isAni) { pilenodes::setIsAni(m_cardNodes, index, isAni); }

bool HeapLeftNode::getCardNodesIsAni() const { return pilenodes::anyAni(m_cardNodes); }

bool HeapLeftNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    if (m_cardNodes.empty()) return false;
    // The top card lies at the origin, so testing one card there is enough; the fanned cards
    // beside it cannot be picked up.
    if (!pilenodes::cardRect(engine::Vec2::ZERO).containsPoint(convertToNodeSpace(point))) return false;
    column = m_column;
    index = getCardNodeCount() - 1;
    return true;
}

void HeapLeftNode::autoMoveCancel(int index) {
    // Each card returns to its own spot in the fan, not to a common origin.
    pilenodes::shake(this, m_cardNodes, index, [this](int i) { return getCardNodePosition(i, false); });
}

bool HeapLeftNode::win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay) {
    int found = pilenodes::findCard(m_cardNodes, card);
    if (found < 0) return false;
    // The place is read while the card is still in the list; its removal comes later, after
    // outDelay. Neither output is written when the card is not found.
    outPos = getCardNodePosition(found, true);
    outDelay = pilenodes::winDelay(card, tops);
    pilenodes::removeLater(m_cardNodes.at(static_cast<size_t>(found)), outDelay, removeFromOwnWaste);
    return true;
}

void HeapLeftNode::autoRemoveCardNode(engine::Ref* object) {
    pilenodes::removeNode(m_cardNodes, dynamic_cast<CardNode*>(object));
}

void HeapLeftNode::shuffle(HintData* hint) { pilenodes::shuffle(m_cardNodes, hint); }

void HeapLeftNode::turn(const CardList& cards, float step, float duration) {
    int n = static_cast<int>(cards.size());
    if (n == 0) return;
    int before = getCardNodeCount();
    createCardNodes(cards, before);
    setCardNodesVisible(before, false);
    // The whole waste is flagged, old cards included, as they move as well.
    setCardNodesIsAni(0, true);
    int count = getCardNodeCount();
    // The old cards move to their spots for the new count: with three old and one new card, the
    // old ones go to -2, -2 and -1 steps.
    for (int i = 0; i < before; ++i)
        m_cardNodes.at(static_cast<size_t>(i))->runAction(engine::MoveTo::create(duration, fanSpot(i, count)));
    for (int k = 0; k < n; ++k) {
        CardNode* node = m_cardNodes.at(static_cast<size_t>(before + k));
        // The final spot must be read before the card is put at the origin, where it waits hidden.
        engine::Vec2 target = node->getPosition();
        node->setPosition(engine::Vec2::ZERO);
        // Each branch computes only its own slide, so that the cards fanned by one turn reach
        // their spots together.
        float slide = 0.0f;
        // Two cards slide for duration / 2 and 0. Three slide for duration, duration / 2 and 0.
        // With a step of half the duration, three cards all arrive at twice the duration: 1 + 1,
        // 1.5 + 0.5 and 2 + 0. The clamp keeps a fourth card from getting a negative time.
        if (n == 2)
            slide = duration - duration / (2.0f - k);
        else if (n >= 3)
            slide = std::max(0.0f, duration * (1.0f - 0.5f * k));
        node->runAction(engine::Sequence::create({engine::DelayTime::create(k * step + duration), engine::Show::create(),
                                                  engine::MoveTo::create(slide, target)}));
    }
    // The captured list holds a reference to each card, so clearing the flags works even for cards
    // taken off the waste meanwhile.
    CardNodeList marked = getCardNodes(0);
    runAction(engine::Sequence::create({engine::DelayTime::create((n - 1) * step + duration), engine::CallFunc::create([marked]() {
                                            for (CardNode* node : marked) node->setIsAni(false);
                                        })}));
}

// Takes count cards off, starting at the top. The top card is already at the origin and goes at
// once; the second slides one fan step in half the duration, the third two steps in the full
// duration. Deeper cards lie under the third, so they wait one more step each: the fourth waits 1
// * step, the fifth 2 * step.
void HeapLeftNode::leaveFromTop(int count, float step, float duration) {
    int total = getCardNodeCount();
    for (int i = 0; i < count && i < total; ++i) {
        // Counted from the total taken before the loop. Removing the top card at once does not
        // shift the cards below it, so these indexes stay right.
        CardNode* node = m_cardNodes.at(static_cast<size_t>(total - 1 - i));
        if (i == 0) {
            removeNode(node);
        } else if (i == 1) {
            node->runAction(engine::Sequence::create(
                {engine::MoveTo::create(duration / 2, engine::Vec2::ZERO), removal(node)}));
        } else if (i == 2) {
            node->runAction(
                engine::Sequence::create({engine::MoveTo::create(duration, engine::Vec2::ZERO), removal(node)}));
        } else {
            node->runAction(engine::Sequence::create({engine::DelayTime::create((i - 2) * step),
                                                      engine::MoveTo::create(duration, engine::Vec2::ZERO),
                                                      removal(node)}));
        }
    }
}

void HeapLeftNode::removeNode(CardNode* node) { pilenodes::removeNode(m_cardNodes, node); }

void HeapLeftNode::turnBack(float step, float duration) { leaveFromTop(getCardNodeCount(), step, duration); }

// Slides the cards that will remain into a fan of up to three and sends the top d cards away. Only
// the number of cards given is used; if the waste holds fewer, nothing happens.
void HeapLeftNode::undoTurn(const CardList& cards, float step, float duration) {
    int d = static_cast<int>(cards.size());
    int count = getCardNodeCount();
    if (count == 0 || d == 0 || count < d) return;
    for (int j = 0; j < kFanned; ++j) {
        // The card that ends up j places below the new top: with six cards and d = 1 these are
        // indexes 4, 3 and 2.
        int index = count - d - 1 - j;
        if (index < 0) break;
        CardNode* node = m_cardNodes.at(static_cast<size_t>(index));
        engine::Vec2 spot(-fanStep() * j, 0.0f);
        // For d = 1 a fanned card moves one step in duration / 2, for d = 2 it moves two steps in
        // the full duration. The condition means d + j is below 3, so the divisor cannot be zero.
        if (index > count - 1 - kFanned) {
            // Only a card already among the top three, which a three-card undo never leaves.
            node->runAction(engine::MoveTo::create(duration / (kFanned - d), spot));
        } else {
            float wait = std::max(0.0f, (d - 2 + j) * step);
            // A card from under the fan has two steps to go for j = 0, one for j = 1 and none for
            // j = 2, so its time falls from duration through half of it to 0.
            node->runAction(engine::Sequence::create({engine::DelayTime::create(wait),
                                                      engine::MoveTo::create(duration - 0.5f * duration * j, spot)}));
        }
    }
    leaveFromTop(d, step, duration);
}

void HeapLeftNode::undoTurnBack(const CardList& cards, float step, float duration) {
    // Rebuilds the whole waste, so it acts on an empty one and needs at least one card.
    if (!m_cardNodes.empty() || cards.empty()) return;
    createCardNodes(cards, 0);
    setCardNodesVisible(0, false);
    setCardNodesIsAni(0, true);
    int n = getCardNodeCount();
    for (int i = 0; i < n; ++i) {
        CardNode* node = m_cardNodes.at(static_cast<size_t>(i));
        engine::Vec2 target = node->getPosition();
        node->setPosition(engine::Vec2::ZERO);
        // Half a duration for each fan step once halved below: with five cards the slides take 1,
        // 1, 1, 0.5 and 0 times the duration.
        float travel = (n > kFanned && i < n - kFanned) ? 2 * duration : (n - 1 - i) * duration;
        node->runAction(engine::Sequence::create({engine::DelayTime::create(i * step + duration), engine::Show::create(),
                                                  engine::MoveTo::create(travel / 2, target)}));
    }
    CardNodeList marked = getCardNodes(0);
    runAction(engine::Sequence::create({engine::DelayTime::create((n - 1) * step + duration), engine::CallFunc::create([marked]() {
                                            for (CardNode* node : marked) node->setIsAni(false);
                                        })}));
}

// Closes the fan after the number of cards has changed, moving each card to its spot for the
// present count in 0.1 seconds.
void HeapLeftNode::moveEndAni() {
    int count = getCardNodeCount();
    if (count == 0) return;
    setCardNodesIsAni(0, true);
    for (int i = 0; i < count; ++i) {
        CardNode* node = m_cardNodes.at(static_cast<size_t>(i));
        node->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kReFan, fanSpot(i, count)),
             quillo2d::QLCallFuncO::create(
                 [](engine::Ref* object) {
                     // Each card clears the flags of the whole waste when it arrives; the moves
                     // are equally long, so they end together. A card that has left the waste
                     // finds no waste as its parent and clears nothing.
                     auto* card = static_cast<CardNode*>(object);
                     if (auto* waste = dynamic_cast<HeapLeftNode*>(card->getParent())) waste->setCardNodesIsAni(0, false);
                 },
                 node)}));
    }
}
