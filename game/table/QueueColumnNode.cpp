/*
 * Lays cards downward from the column's origin, in narrow steps past face-down cards and wide ones
 * past face-up cards, so each place depends on how many are face down. Creation hides the cards,
 * the deal shows them as they fly in from below, and a later flip opens the top one. Shakes and
 * flips mark their cards, and both hit tests refuse a column with a marked card. A card's list
 * index is also its place, so after one is taken from the middle the rest need new positions.
 */
#include "game/table/QueueColumnNode.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/PileNodes.h"
#include "game/table/TableLayout.h"

namespace {

float downStep() { return tablelayout::pick(46, 36); }
float upStep() { return tablelayout::pick(92, 72); }

constexpr float kDealTilt = 45.0f;
constexpr float kDealJitter = 20.0f;
constexpr int kDealStartDownSteps = 6;
constexpr int kDealStartCardHeights = 2;
constexpr float kTurnWait = 0.1f;
constexpr float kMagicGlide = 0.5f;

// One uniform draw in [-jitter, jitter) from a single output of the shared generator, so that a
// seeded run places every card alike.
float jitterDraw(float jitter) {
    double r = static_cast<double>(engine::sharedRandomEngine()());
    // The divisor is 2 to the power 32: an output of 0 gives -jitter and 2147483648 gives 0.
    return static_cast<float>(-jitter + 2.0 * jitter * r / 4294967296.0);
}

// Delayed steps find the column through the card, so a column that has gone is never reached.
void removeFromOwnColumn(engine::Ref* object) {
    auto* node = static_cast<CardNode*>(object);
    if (auto* column = dynamic_cast<QueueColumnNode*>(node->getParent())) column->autoRemoveCardNode(node);
}

} // namespace

QueueColumnNode* QueueColumnNode::create(QueueColumnData* data, int column) {
    return engine::createAutoreleased<QueueColumnNode>(data, column);
}

bool QueueColumnNode::init(QueueColumnData* data, int column) {
    if (!engine::Node::init()) return false;
    if (!data) {
        engine::log("Warning: tableau column %d has no model", column);
        return false;
    }
    m_column = column;
    CardList cards = data->getCards(0);
    for (size_t i = 0; i < cards.size(); ++i) {
        CardNode* node = CardNode::create(cards.at(i), kCardTypeQueue, false, m_column, static_cast<int>(i));
        node->setIsForward(false);
        // With every card face down, this is the same place getCardNodePosition gives for i.
        node->setPosition(0.0f, -downStep() * i);
        addChild(node);
        m_cardNodes.pushBack(node);
    }
    // The cards stay hidden until deal or setCardNodesVisible shows them.
    pilenodes::setVisible(m_cardNodes, 0, false);
    return true;
}

CardNodeList QueueColumnNode::getCardNodes(int from) const { return pilenodes::getCardNodes(m_cardNodes, from); }

int QueueColumnNode::faceDownCount() const {
    int count = 0;
    for (CardNode* node : m_cardNodes)
        if (!node->getIsForward()) ++count;
    return count;
}

// The first face-up card lies a narrow step below the last face-down one; wide steps begin after
// it. With steps of 46 and 92 and three cards face down, index 3 is at -138 and index 5 at -138 -
// 2 x 92 = -322.
engine::Vec2 QueueColumnNode::getCardNodePosition(int index, bool world, bool extraFaceDown) const {
    int down = faceDownCount() + (extraFaceDown ? 1 : 0);
    float y = index <= down ? -downStep() * index : -downStep() * down - upStep() * (index - down);
    engine::Vec2 point(0.0f, y);
    return world ? convertToWorldSpace(point) : point;
}

void QueueColumnNode::createCardNodes(const CardList& cards, int index, bool extraFaceDown) {
    // Cards are only ever appended: an index other than the present count would part list index
    // from place, so the call does nothing.
    if (index != getCardNodeCount()) return;
    for (size_t k = 0; k < cards.size(); ++k) {
        int at = index + static_cast<int>(k);
        CardNode* node = CardNode::create(cards.at(k), kCardTypeQueue, false, m_column, at);
        addChild(node);
        m_cardNodes.pushBack(node);
        // With three cards face down, one face up and steps of 46 and 92, a run put back at index
        // 4 starts at -230; with extraFaceDown it starts at -184, where it belongs once the card
        // below is turned again.
        node->setPosition(getCardNodePosition(at, false, extraFaceDown));
    }
}

void QueueColumnNode::removeCardNodesByCount(int count) { pilenodes::removeByCount(m_cardNodes, count); }

void QueueColumnNode::removeCardNodesByIndex(int index) { pilenodes::removeByIndex(m_cardNodes, index); }

void QueueColumnNode::setCardNodesVisible(int index, bool visible) {
    pilenodes::setVisible(m_cardNodes, index, visible);
}

void QueueColumnNode::setCardNodesIsAni(int index, bool isAni) { pilenodes::setIsAni(m_cardNodes, index, isAni); }

bool QueueColumnNode::getCardNodesIsAni() const { return pilenodes::anyAni(m_cardNodes); }

// From the top down, so the visible upper card wins where face-up cards overlap.
bool QueueColumnNode::isMoveBegin(const engine::Vec2& point, int& column, int& index) const {
    if (m_cardNodes.empty()) return false;
    // One transform and one size for the whole column: a touch tests every face-up card.
    engine::AffineTransform toWorld = getNodeToWorldTransform();
    engine::Size size = CardNode::getSize();
    for (int i = getCardNodeCount() - 1; i >= 0; --i) {
        CardNode* node = m_cardNodes.at(static_cast<size_t>(i));
        // Face-down cards form the bottom block, so once one is met no card below it can be picked
        // up.
        if (!node->isFaceShown()) return false;
        if (!pilenodes::cardRect(toWorld.apply(node->getPosition()), size).containsPoint(point)) continue;
        // One marked card anywhere in the column blocks the pick-up. column and index are written
        // only on success.
        if (getCardNodesIsAni()) return false;
        column = m_column;
        index = i;
        return true;
    }
    return false;
}

bool QueueColumnNode::isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column,
                                int& index) const {
    if (!card) return false;
    // point is the top centre of the carried card, and its whole rectangle is tested in the
    // column's own coordinates.
    engine::Rect drop = pilenodes::cardRect(convertToNodeSpace(point));
    if (m_cardNodes.empty()) {
        float width = CardNode::getSize().width;
        // An empty column takes a king anywhere along columnHeight, not just over the placeholder.
        engine::Rect strip(-width / 2, -columnHeight, width, columnHeight);
        if (card->getNum() != kCardNumKing || !drop.intersectsRect(strip)) return false;
        column = m_column;
        index = 0;
        return true;
    }
    CardNode* top = m_cardNodes.back();
    if (!top->isFaceShown()) return false;
    int topIndex = getCardNodeCount() - 1;
    // The top card's resting place is tested, not where an animation may have carried it at this
    // moment.
    if (!pilenodes::cardRect(getCardNodePosition(topIndex, false, false)).intersectsRect(drop)) return false;
    if (getCardNodesIsAni()) return false;
    if (!isNextCardValid(top, card)) return false;
    column = m_column;
    // The answer is the index the first carried card would get, which createCardNodes expects.
    index = getCardNodeCount();
    return true;
}

void QueueColumnNode::autoMoveCancel(int index) {
    pilenodes::shake(this, m_cardNodes, index, [this](int i) { return getCardNodePosition(i, false, false); });
}

// Suits of unlike parity alternate, and the lower card must be one rank higher: a 7 of suit 2 goes
// on an 8 of suit 1, but not on an 8 of suit 4.
bool QueueColumnNode::isNextCardValid(CardNode* lower, CardNode* upper) {
    return lower && upper && lower->isFaceShown() && lower->getShape() % 2 != upper->getShape() % 2 &&
           lower->getNum() == upper->getNum() + 1;
}

// The card stays in the list and on screen until outDelay has passed, so the column's count does
// not drop at once. Both outputs are left untouched when the card is not here.
bool QueueColumnNode::win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay) {
    int found = pilenodes::findCard(m_cardNodes, card);
    if (found < 0) return false;
    CardNode* node = m_cardNodes.at(static_cast<size_t>(found));
    outPos = node->convertToWorldSpace(engine::Vec2::ZERO);
    outDelay = pilenodes::winDelay(card, tops);
    pilenodes::removeLater(node, outDelay, removeFromOwnColumn);
    return true;
}

void QueueColumnNode::autoRemoveCardNode(engine::Ref* object) {
    pilenodes::removeNode(m_cardNodes, dynamic_cast<CardNode*>(object));
}

void QueueColumnNode::shuffle(HintData* hint) { pilenodes::shuffle(m_cardNodes, hint); }

void QueueColumnNode::setValidCards(QueueColumnData* data) {
    if (data) pilenodes::setValidCards(m_cardNodes, data->getCards(0));
}

void QueueColumnNode::deal(const CardNodeList& order, float step, float flight) {
    float cardHeight = CardNode::getSize().height;
    engine::Vec2 below =
        convertToWorldSpace(engine::Vec2(0.0f, -(kDealStartDownSteps * downStep() + kDealStartCardHeights * cardHeight)));
    // The start lies at half the window's width and is converted back to this column's space, so
    // every column's cards set out from the same middle point.
    engine::Vec2 centre = convertToNodeSpace(engine::Vec2(tablelayout::winWidth() / 2, below.y));
    float jitter = tablelayout::R(kDealJitter);
    // Columns are mirrored for the left hand, so the ones on the left of the screen then have the
    // high numbers.
    bool leftPart = tablelayout::isLeftHand() ? m_column >= 3 : m_column <= 2;
    for (CardNode* node : m_cardNodes) {
        // The present position is taken as the goal, so the cards must be at their resting places
        // when the deal starts.
        engine::Vec2 target = node->getPosition();
        // The number and order of draws matter: two for each card and a third in the left part.
        // Changing them shifts all later cards of a seeded run.
        float jx = jitterDraw(jitter);
        float jy = jitterDraw(jitter);
        node->setRotationSkewY(kDealTilt);
        // The left part leans the other way and varies: with a jitter of 20 the tilt runs from -65
        // up to -25 degrees.
        if (leftPart) node->setRotationSkewY(jitterDraw(jitter) - kDealTilt);
        node->setPosition(centre.x + jx, centre.y + jy);
        // A card's place in the whole table's order sets its start: place 10 with a step of 0.08
        // waits 0.8 s. A card missing from the order starts at once.
        long place = order.getIndex(node);
        float wait = place < 0 ? 0.0f : static_cast<float>(place) * step;
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::Show::create(), engine::CallFunc::create(&tablelayout::playDealEffect),
             engine::Spawn::create({engine::RotateTo::create(flight, 0.0f, 0.0f),
                                    engine::EaseSineInOut::create(engine::MoveTo::create(flight, target))})}));
    }
}

void QueueColumnNode::playDealEffect() { tablelayout::playDealEffect(); }

void QueueColumnNode::turnInDeal(float flipWait, float stepPerColumn) {
    if (m_cardNodes.empty()) return;
    CardNode* top = m_cardNodes.back();
    if (top->isFaceShown()) return;
    // Marked before the wait, not at the flip, so the column refuses touches from the start.
    top->setIsAni(true);
    top->runAction(engine::Sequence::create(
        {engine::DelayTime::create(m_column * stepPerColumn),
         quillo2d::QLCallFuncO::create([](engine::Ref* card) { static_cast<CardNode*>(card)->queueTurn(); }, top),
         engine::DelayTime::create(flipWait),
         quillo2d::QLCallFuncO::create([](engine::Ref* card) { static_cast<CardNode*>(card)->setIsAni(false); }, top)}));
}

float QueueColumnNode::turn(const CardList& cards, int index) {
    // Only the top card can be turned, and only with exactly one card to give it a face.
    if (m_cardNodes.empty() || index != getCardNodeCount() - 1 || cards.size() != 1) return 0.0f;
    CardNode* top = m_cardNodes.back();
    // A card already face up needs no flip, but the caller is still told to wait.
    if (top->isFaceShown()) return kTurnWait;
    setCardNodesIsAni(index, true);
    CardData* drawn = cards.back();
    // The face is set before the flip starts, so the flip shows the drawn card.
    top->setShapeAndNum(drawn->getShape(), drawn->getNum());
    CardNodeList marked = getCardNodes(index);
    top->queueTurn();
    // The timer runs on the column and holds the card itself, so a change of indexes during the
    // wait cannot clear another card's mark.
    runAction(engine::Sequence::create({engine::DelayTime::create(kTurnWait), engine::CallFunc::create([marked]() {
                                            for (CardNode* node : marked) node->setIsAni(false);
                                        })}));
    return kTurnWait;
}

void QueueColumnNode::undoTurn(int index) {
    // A run starting at index 4 turns card 3; one starting at 0 has no card below it.
    if (index < 1 || index - 1 >= getCardNodeCount()) return;
    CardNode* node = m_cardNodes.at(static_cast<size_t>(index - 1));
    if (!node->isFaceShown()) return;
    node->queueUndoTurn();
}

CardNode* QueueColumnNode::eraseMagicCardNodeByIndex(int index) {
    if (!pilenodes::isIndex(m_cardNodes, index)) return nullptr;
    CardNode* node = m_cardNodes.at(static_cast<size_t>(index));
    // The scene still holds the node; only the list lets go of it.
    m_cardNodes.eraseObject(node);
    return node;
}

void QueueColumnNode::removeMagicCardNode(CardNode* node) {
    // The parent check ignores a node that has already left or has moved to another parent.
    if (node && node->getParent() == this) removeChild(node, true);
}

// Each card glides to the place of its present index, so the erased card must leave the list first
// for the gap to close.
void QueueColumnNode::magicCardNodesAni(int) {
    for (size_t i = 0; i < m_cardNodes.size(); ++i)
        m_cardNodes.at(i)->runAction(
            engine::MoveTo::create(kMagicGlide, getCardNodePosition(static_cast<int>(i), false, false)));
}
