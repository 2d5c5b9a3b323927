/*
 * Keeps the stock's card nodes in one list, bottom first, all at the same spot, and animates them
 * in and out. Cards leave through flipTopOntoWaste, which serves a turn and the undo of a recycle,
 * and arrive through arriveFromWaste, which serves a recycle and the undo of a turn. Leaving nodes
 * stay in the list until their delayed removal runs, so the count drops card by card. Arriving
 * nodes join the list at once and carry the animation mark until the last flip has had its time.
 */
#include "game/table/HeapRightNode.h"

#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/DeviceUtil.h"
#include "game/table/PileNodes.h"
#include "game/table/SpriteUtil.h"
#include "game/table/TableLayout.h"

namespace {

// Seconds, except for the tilt in degrees. The turn and the sound both fall within the flight, so
// the flight alone decides when a dealt card is done.
constexpr float kDealStep = 0.04f;
constexpr float kDealTurn = 1.4f;
constexpr float kDealFlight = 1.5f;
constexpr float kDealSoundAfter = 1.0f;
constexpr float kDealTilt = 90.0f;

void removeFromOwnStock(engine::Ref* object) {
    auto* node = static_cast<CardNode*>(object);
    // The parent is looked up when the callback runs: a node that no longer hangs in a stock by
    // then gives null and is left alone.
    if (auto* stock = dynamic_cast<HeapRightNode*>(node->getParent())) stock->autoRemoveCardNode(node);
}

// The direction is fixed when the action is built, but the card starts to flip only when the
// sequence reaches it. The flip gets no duration, so callers add their own delay after it.
engine::FiniteTimeAction* flip(CardNode* node, bool turnOver) {
    return quillo2d::QLCallFuncO::create(
        [turnOver](engine::Ref* object) {
            auto* card = static_cast<CardNode*>(object);
            if (turnOver)
                card->heapTurn();
            else
                card->heapTurnBack();
        },
        node);
}

void clearMarksLater(engine::Node* owner, const CardNodeList& marked, float delay) {
    // The list is captured by value: exactly these nodes are unmarked, whatever joins or leaves
    // the pile meanwhile.
    owner->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([marked]() {
                                                   for (CardNode* node : marked) node->setIsAni(false);
                                               })}));
}

} // namespace

HeapRightNode* HeapRightNode::create(HeapRightData* data) { return engine::createAutoreleased<HeapRightNode>(data); }

bool HeapRightNode::init(HeapRightData* data) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: stock has no model");
        return false;
    }
    pilenodes::addPlaceholder(this, "main/shadow_turn.png");
    createCardNodes(data->getCards(0), 0);
    // The cards stay hidden until deal() shows them at the start of their flight.
    setCardNodesVisible(0, false);
    return true;
}

CardNodeList HeapRightNode::getCardNodes(int from) const { return pilenodes::getCardNodes(m_cardNodes, from); }

engine::Vec2 HeapRightNode::getCardNodePosition(int, bool world) const {
    // The index does not matter, since every card lies on the node's origin.
    return world ? convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
}

void HeapRightNode::createCardNodes(const CardList& cards, int index) {
    // Cards can only be added on top: with 5 nodes only index 5 is accepted, which keeps each
    // node's stored index equal to its place in the list.
    if (index != getCardNodeCount()) return;
    for (size_t k = 0; k < cards.size(); ++k) {
        int at = index + static_cast<int>(k);
        CardNode* node = CardNode::create(cards.at(k), kCardTypeHeap, false, m_column, at);
        addChild(node);
        m_cardNodes.pushBack(node);
        node->setPosition(getCardNodePosition(at, false));
    }
}

void HeapRightNode::removeCardNodesByCount(int count) { pilenodes::removeByCount(m_cardNodes, count); }

void HeapRightNode::removeCardNodesByIndex(int index) { pilenodes::removeByIndex(m_cardNodes, index); }

void HeapRightNode::setCardNodesVisible(int index, bool visible) { pilenodes::setVisible(m_cardNodes, index, visible); }

void HeapRightNode::setCardNodesIsAni(int index, bool isAni) { pilenodes::setIsAni(m_cardNodes, index, isAni); }

bool HeapRightNode::getCardNodesIsAni() const { return pilenodes::anyAni(m_cardNodes); }

bool HeapRightNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    // The test uses the card-sized area at the origin, not the nodes, so it also works with no
    // cards. With 24 nodes the answer is index 23.
    if (!pilenodes::cardRect(engine::Vec2::ZERO).containsPoint(convertToNodeSpace(point))) return false;
    column = m_column;
    index = getCardNodeCount() - 1;
    return true;
}

bool HeapRightNode::win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay) {
    int found = pilenodes::findCard(m_cardNodes, card);
    if (found < 0) return false;
    // The outputs are written only once the card is found. The node itself stays in the pile until
    // outDelay has passed.
    outPos = getCardNodePosition(found, true);
    outDelay = pilenodes::winDelay(card, tops);
    pilenodes::removeLater(m_cardNodes.at(static_cast<size_t>(found)), outDelay, removeFromOwnStock);
    return true;
}

void HeapRightNode::autoRemoveCardNode(engine::Ref* object) {
    pilenodes::removeNode(m_cardNodes, dynamic_cast<CardNode*>(object));
}

void HeapRightNode::removeNode(CardNode* node) { pilenodes::removeNode(m_cardNodes, node); }

void HeapRightNode::shuffle(HintData* hint) { pilenodes::shuffle(m_cardNodes, hint); }

void HeapRightNode::setValidCards(HeapRightData* data) {
    if (data) pilenodes::setValidCards(m_cardNodes, data->getCards(0));
}

void HeapRightNode::updateLeftHand() {
    for (CardNode* node : m_cardNodes) node->updateLeftHand();
}

// The cards come from one window width and half a card beyond the near edge of the window.
float HeapRightNode::deal() {
    // The table is two levels up. Without one the window width stands in and the centring term
    // below becomes zero.
    engine::Node* table = getParent() ? getParent()->getParent() : nullptr;
    float winW = tablelayout::winWidth();
    float tableW = table ? table->getContentSize().width : winW;
    // The pick undoes the stock's inset from the table's edge, and half the difference in widths
    // leads on to the window's edge when the table is centred. The left-handed start is the mirror
    // image.
    float startX = winW + tablelayout::pick(147, 222) + (winW - tableW) / 2 + CardNode::getSize().width / 2;
    bool leftHand = tablelayout::isLeftHand();
    if (leftHand) startX = -startX;
    setCardNodesVisible(0, true);
    for (int k = 0; k < getCardNodeCount(); ++k) {
        CardNode* node = m_cardNodes.at(static_cast<size_t>(k));
        node->setRotation(leftHand ? -kDealTilt : kDealTilt);
        // The target has to be read before the node is moved to the start, or the card would fly
        // to where it already is.
        engine::Vec2 target = node->getPosition();
        node->setPosition(startX, 0.0f);
        // Card k waits k * 0.04 seconds, then turns, flies and sounds together, the sound one
        // second into its own flight.
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(k * kDealStep),
             engine::Spawn::create({engine::RotateTo::create(kDealTurn, 0.0f),
                                    engine::EaseSineInOut::create(engine::MoveTo::create(kDealFlight, target)),
                                    engine::Sequence::create({engine::DelayTime::create(kDealSoundAfter),
                                                              engine::CallFunc::create(&tablelayout::playDealEffect)})})}));
    }
    // Without this an empty stock would answer 1.46 seconds, as the count less one is then -1.
    // With 24 cards the answer is 23 * 0.04 + 1.5 = 2.42.
    if (m_cardNodes.empty()) return 0.0f;
    return (getCardNodeCount() - 1) * kDealStep + kDealFlight;
}

void HeapRightNode::playDealEffect() { tablelayout::playDealEffect(); }

void HeapRightNode::flipTopOntoWaste(const CardList& cards, float step, float duration, bool relabelBlanks) {
    int n = static_cast<int>(cards.size());
    int count = getCardNodeCount();
    // With fewer nodes than cards nothing moves at all, not even the part that would fit.
    if (n == 0 || count < n) return;
    for (int k = 0; k < n; ++k) {
        // The cards are listed top first here: with 10 nodes and 3 cards, nodes 9, 8 and 7 pair
        // with cards 0, 1 and 2.
        CardNode* node = m_cardNodes.at(static_cast<size_t>(count - 1 - k));
        CardData* card = cards.at(static_cast<size_t>(k));
        // A blank node has neither shape nor number and takes the card's before its flip begins. A
        // node that already has an identity keeps it.
        if (relabelBlanks && node->getShape() == kCardShapeNone && node->getNum() == kCardNumNone)
            node->setShapeAndNum(card->getShape(), card->getNum());
        // Each node leaves when its own time has come, which is when it is the stock's top.
        node->runAction(engine::Sequence::create({engine::DelayTime::create(k * step), flip(node, true),
                                                  engine::DelayTime::create(duration),
                                                  quillo2d::QLCallFuncO::create(removeFromOwnStock, node)}));
    }
}

void HeapRightNode::turn(const CardList& cards, float step, float duration) {
    flipTopOntoWaste(cards, step, duration, true);
}

void HeapRightNode::arriveFromWaste(const CardList& cards, int index, float step, float duration) {
    int n = static_cast<int>(cards.size());
    // The index must be the present count, as createCardNodes would otherwise add nothing and the
    // loop below would reach past the list.
    if (n == 0 || index != getCardNodeCount()) return;
    createCardNodes(cards, index);
    setCardNodesVisible(index, false);
    setCardNodesIsAni(index, true);
    for (int k = 0; k < n; ++k) {
        // Here the first card is the lowest of the new ones, the opposite of the order in
        // flipTopOntoWaste.
        CardNode* node = m_cardNodes.at(static_cast<size_t>(index + k));
        node->runAction(engine::Sequence::create({engine::DelayTime::create(k * step), flip(node, false)}));
    }
    // Three cards at the usual timing stay marked for 2 * 0.1 + 0.2 = 0.4 seconds.
    clearMarksLater(this, getCardNodes(index), (n - 1) * step + duration);
}

void HeapRightNode::turnBack(const CardList& cards, float step, float duration) {
    if (!m_cardNodes.empty()) return;
    arriveFromWaste(cards, 0, step, duration);
}

void HeapRightNode::undoTurn(const CardList& cards, float step, float duration) {
    arriveFromWaste(cards, getCardNodeCount(), step, duration);
}

void HeapRightNode::undoTurnBack(const CardList& cards, float step, float duration) {
    // Unlike a turn, this leaves blank nodes blank.
    flipTopOntoWaste(cards, step, duration, false);
}

// The k-th blank from the bottom takes the k-th card: the model hands its blanks out bottom first.
void HeapRightNode::preWin(const CardList& cards) {
    size_t next = 0;
    for (CardNode* node : m_cardNodes) {
        if (next >= cards.size()) break;
        // Known cards are passed over without using up an entry: for blank, known, blank and two
        // cards, the third node takes the second card.
        if (node->getShape() != kCardShapeNone || node->getNum() != kCardNumNone) continue;
        CardData* card = cards.at(next++);
        node->setShapeAndNum(card->getShape(), card->getNum());
    }
}
