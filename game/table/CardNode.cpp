/*
 * Draws a playing card as a ground sprite with its symbols on top, and animates its flips. setCard
 * stores suit, rank, side and pile place, then redraws the ground first, because the suit and rank
 * sprites are children of it and are skipped without it. What they show follows isFaceShown, so a
 * card without a valid suit and rank keeps its back up. Flips run on the ground sprite, not on the
 * card node, and change the side through setIsForward part way through, when the ground is edge-on
 * or at its narrowest.
 */
#include "game/table/CardNode.h"

#include <cstdio>
#include <string>

#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/DeviceUtil.h"
#include "game/table/SpriteUtil.h"
#include "game/table/TableLayout.h"

using tablelayout::R;

namespace {

constexpr float kCardWidth = 226.0f;
constexpr float kCardHeight = 338.0f;
// The corner symbol uses the same frame as the large suit picture, shrunk to a little over a
// third.
constexpr float kSmallShapeScaleX = 0.356f;
constexpr float kSmallShapeScaleY = 0.367f;
// The width a tableau card keeps half way through its flip.
constexpr float kQueueTurnEdgeScale = 0.1f;
// Flip times in seconds: a tableau flip takes 0.05 + 0.05 = 0.1, a stock flip 0.1 + 0.1 = 0.2,
// split as 0.1 + 0.05 + 0.05 in left-handed play.
constexpr float kQueueTurnHalf = 0.05f;
constexpr float kHeapTurnHalf = 0.1f;
constexpr float kHeapTurnQuarter = 0.05f;
// From this rank up the large picture is a frame of its own for each suit and rank.
constexpr int kFirstCourtRank = 11;

// Asked before a sprite changes its frame, so a missing picture leaves the earlier one in place.
bool frameExists(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// A format with one placeholder ignores b; a name longer than 63 characters is cut to fit the
// buffer.
std::string frameName(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof(name), format, a, b);
    return name;
}

// The sideways move that lands a left-handed stock flip on the waste: the card turns over its
// edge one card width to the right, and the waste lies a little further than that.
float leftHandTurnShift() {
    // With the first number of each pair and an unscaled card width of 226 this is 375 - 147 + 2 *
    // 94 - 226 = 190.
    return tablelayout::pick(375, 410) - tablelayout::pick(147, 222) + 2 * tablelayout::pick(94, 76) -
           CardNode::getSize().width;
}

} // namespace

CardNode* CardNode::create(CardData* card, CardType type, bool isAni, int column, int index) {
    return engine::createAutoreleased<CardNode>(card, type, isAni, column, index);
}

CardNode::CardNode() = default;

CardNode::~CardNode() = default;

bool CardNode::init(CardData* card, CardType type, bool isAni, int column, int index) {
    if (!engine::Node::init()) return false;
    setCard(card, type, isAni, column, index);
    return true;
}

void CardNode::setCard(CardData* card, CardType type, bool isAni, int column, int index) {
    m_shape = card ? card->getShape() : kCardShapeNone;
    m_num = card ? card->getNum() : kCardNumNone;
    m_isForward = card ? card->getIsForward() : false;
    // The type and column must be stored before setDiSprite runs, as they decide how a newly made
    // ground is placed.
    m_type = type;
    m_isAni = isAni;
    m_column = column;
    m_index = index;
    setDiSprite();
    setShapeSprite();
    setNumSprite();
}

engine::Size CardNode::getSize() {
    float scale = DeviceUtil::getCardScaleForPad();
    return engine::Size(R(kCardWidth) * scale, R(kCardHeight) * scale);
}

bool CardNode::hasValidFace() const {
    return m_shape >= 1 && m_shape <= kCardSuitCount && m_num >= 1 && m_num <= kCardRankCount;
}

bool CardNode::isFaceShown() const { return m_isForward && hasValidFace(); }

void CardNode::setIsForward(bool isForward) {
    m_isForward = isForward;
    setDiSprite();
    setShapeSprite();
    setNumSprite();
}

void CardNode::setShapeAndNum(CardShape shape, CardNum num) {
    m_shape = shape;
    m_num = num;
    setShapeSprite();
    setNumSprite();
}

void CardNode::setCardID(int id) {
    // Ids count through one suit after another, starting at 1. With 13 ranks, id 14 gives 13 / 13
    // + 1 = suit 2 and 13 % 13 + 1 = rank 1. Zero, a negative id or one past the deck makes the
    // card blank.
    if (id >= 1 && id <= kCardDeckCount) {
        m_shape = (id - 1) / kCardRankCount + 1;
        m_num = (id - 1) % kCardRankCount + 1;
    } else {
        m_shape = kCardShapeNone;
        m_num = kCardNumNone;
    }
    setShapeSprite();
    setNumSprite();
}

// The inverse of setCardID: with 13 ranks, suit 2 and rank 1 give 1 * 13 + 1 = 14. A blank gives
// 0, which setCardID turns into a blank again.
int CardNode::getCardID() const { return hasValidFace() ? (m_shape - 1) * kCardRankCount + m_num : 0; }

// Hinges the ground on one side edge and turns it half round. In left-handed play the left edge
// sits at +halfWidth and the half turn folds the picture back over the node's own area, so turning
// to 0 lays it one card width to the right. The other hand mirrors this and lands one width to the
// left.
void CardNode::placeStockGround() {
    float halfWidth = getSize().width / 2;
    if (tablelayout::isLeftHand()) {
        m_diSprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        m_diSprite->setPosition(halfWidth, 0.0f);
        m_diSprite->setRotationSkewY(-180.0f);
    } else {
        m_diSprite->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        m_diSprite->setPosition(-halfWidth, 0.0f);
        m_diSprite->setRotationSkewY(180.0f);
    }
    m_diSprite->setRotationSkewX(0.0f);
}

void CardNode::setDiSprite() {
    std::string frame = isFaceShown() ? "card/di_forward.png" : "card/di_back.png";
    // An existing ground changes its frame and nothing else; its anchor, position and turn stay,
    // so a redraw in the middle of a flip does not disturb the motion.
    if (m_diSprite) {
        if (frameExists(frame)) m_diSprite->setSpriteFrame(frame);
        return;
    }
    m_diSprite = SpriteUtil::createWithSpriteFrameName(frame);
    if (isStockCard()) {
        placeStockGround();
    } else {
        m_diSprite->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        m_diSprite->setPosition(0.0f, 0.0f);
    }
    m_diSprite->setScale(DeviceUtil::getCardScaleForPad());
    addChild(m_diSprite);
}

void CardNode::setShapeSprite() {
    if (!m_diSprite) return;
    // The symbols are made once and placed in the ground's own coordinates, so the ground's scale
    // and turn carry them along and no tablet scale is applied here.
    if (!m_shapeSprite) {
        m_shapeSprite = engine::Sprite::create();
        m_shapeSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_diSprite->addChild(m_shapeSprite);
        m_smallShapeSprite = engine::Sprite::create();
        m_smallShapeSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_smallShapeSprite->setPosition(R(179), R(292));
        m_smallShapeSprite->setScale(kSmallShapeScaleX, kSmallShapeScaleY);
        m_diSprite->addChild(m_smallShapeSprite);
    }
    if (!isFaceShown()) {
        m_shapeSprite->setVisible(false);
        m_smallShapeSprite->setVisible(false);
        return;
    }
    m_shapeSprite->setVisible(true);
    m_smallShapeSprite->setVisible(true);
    std::string suitFrame = frameName("card/shape_%d.png", m_shape);
    if (!frameExists(suitFrame)) return;
    m_smallShapeSprite->setSpriteFrame(suitFrame);
    if (m_num >= kFirstCourtRank) {
        std::string courtFrame = frameName("card/shape_%d_%d.png", m_shape, m_num);
        if (frameExists(courtFrame)) {
            // Half of the 226 by 338 card, so a court picture is centred; the plain suit symbol
            // below sits lower, at 110.
            m_shapeSprite->setSpriteFrame(courtFrame);
            m_shapeSprite->setPosition(R(113), R(169));
        }
    } else {
        m_shapeSprite->setSpriteFrame(suitFrame);
        m_shapeSprite->setPosition(R(113), R(110));
    }
}

void CardNode::setNumSprite() {
    if (!m_diSprite) return;
    if (!m_numSprite) {
        m_numSprite = engine::Sprite::create();
        m_numSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_numSprite->setPosition(R(51), R(282));
        m_diSprite->addChild(m_numSprite);
    }
    // The rank is hidden with the back, as it would otherwise show on top of it.
    if (!isFaceShown()) {
        m_numSprite->setVisible(false);
        return;
    }
    m_numSprite->setVisible(true);
    // Suits 1 and 3 share one colour.
    std::string frame = frameName(m_shape % 2 == 1 ? "card/red_%d.png" : "card/blue_%d.png", m_num);
    if (frameExists(frame)) m_numSprite->setSpriteFrame(frame);
}

namespace {

// Holds the card until the step runs, so a flip never reaches a card that has gone.
engine::FiniteTimeAction* faceStep(CardNode* card, bool isForward) {
    return quillo2d::QLCallFuncO::create(
        [isForward](engine::Ref* object) { static_cast<CardNode*>(object)->setIsForward(isForward); }, card);
}

} // namespace

// Narrows the ground about its centre line to a tenth, turns the face up and widens it again. The
// height scale stays at s throughout, since ScaleTo sets both axes and would otherwise undo the
// tablet scale.
void CardNode::queueTurn() {
    if (!m_diSprite) return;
    tablelayout::playTurnEffect();
    float s = DeviceUtil::getCardScaleForPad();
    m_diSprite->runAction(engine::Sequence::create({engine::ScaleTo::create(kQueueTurnHalf, kQueueTurnEdgeScale, s),
                                                    faceStep(this, true),
                                                    engine::ScaleTo::create(kQueueTurnHalf, s, s)}));
}

// The same motion as queueTurn, ending with the back up.
void CardNode::queueUndoTurn() {
    if (!m_diSprite) return;
    tablelayout::playTurnEffect();
    float s = DeviceUtil::getCardScaleForPad();
    m_diSprite->runAction(engine::Sequence::create({engine::ScaleTo::create(kQueueTurnHalf, kQueueTurnEdgeScale, s),
                                                    faceStep(this, false),
                                                    engine::ScaleTo::create(kQueueTurnHalf, s, s)}));
}

// Opens the hinge set by placeStockGround from a half turn to 0, showing the face at 90 degrees,
// where the ground is edge-on and the change cannot be seen.
void CardNode::heapTurn() {
    if (!m_diSprite) return;
    tablelayout::playTurnEffect();
    if (tablelayout::isLeftHand()) {
        // The slide is joined to the last 45 degrees, so the card settles on the waste as it comes
        // down flat.
        float dx = leftHandTurnShift();
        m_diSprite->runAction(engine::Sequence::create(
            {engine::RotateTo::create(kHeapTurnHalf, 0.0f, -90.0f), faceStep(this, true),
             engine::RotateTo::create(kHeapTurnQuarter, 0.0f, -45.0f),
             engine::Spawn::create({engine::RotateTo::create(kHeapTurnQuarter, 0.0f, 0.0f),
                                    engine::MoveBy::create(kHeapTurnQuarter, engine::Vec2(dx, 0.0f))})}));
    } else {
        m_diSprite->runAction(engine::Sequence::create({engine::RotateTo::create(kHeapTurnHalf, 0.0f, 90.0f),
                                                        faceStep(this, true),
                                                        engine::RotateTo::create(kHeapTurnHalf, 0.0f, 0.0f)}));
    }
}

// Plays heapTurn backwards: the ground is first laid flat and face up, as it lies on the waste,
// and ends in the half turn of a resting stock card.
void CardNode::heapTurnBack() {
    if (!m_diSprite) return;
    tablelayout::playTurnEffect();
    m_diSprite->setRotationSkewX(0.0f);
    m_diSprite->setRotationSkewY(0.0f);
    setIsForward(true);
    setVisible(true);
    if (tablelayout::isLeftHand()) {
        float dx = leftHandTurnShift();
        // Starts from the shifted place and slides back by the same dx, so the hinge ends where it
        // was. This counts on the ground being at its stock place when the call comes.
        m_diSprite->setPositionX(m_diSprite->getPositionX() + dx);
        m_diSprite->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::RotateTo::create(kHeapTurnQuarter, 0.0f, -45.0f),
                                    engine::MoveBy::create(kHeapTurnQuarter, engine::Vec2(-dx, 0.0f))}),
             engine::RotateTo::create(kHeapTurnQuarter, 0.0f, -90.0f), faceStep(this, false),
             engine::RotateTo::create(kHeapTurnHalf, 0.0f, -180.0f)}));
    } else {
        m_diSprite->runAction(engine::Sequence::create({engine::RotateTo::create(kHeapTurnHalf, 0.0f, 90.0f),
                                                        faceStep(this, false),
                                                        engine::RotateTo::create(kHeapTurnHalf, 0.0f, 180.0f)}));
    }
}

// Puts the ground back into its resting half turn on the side of the current hand.
void CardNode::updateLeftHand() {
    if (m_diSprite && isStockCard()) placeStockGround();
}
