/*
 * Works on card lists that the callers own and keeps no state between calls. Indexes and counts
 * are checked first, so a bad one leaves the list as it was. Removal by count or index works from
 * the back through one function that clears scene and list together, so the lower cards keep their
 * indexes. Timed effects run as actions on a card or its owner and end by clearing marks or
 * calling the given removal.
 */
#include "game/table/PileNodes.h"

#include "engine/media/Sprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/DeviceUtil.h"
#include "game/table/SpriteUtil.h"

namespace pilenodes {

engine::Sprite* addPlaceholder(engine::Node* owner, const std::string& markFrame) {
    engine::Sprite* placeholder = SpriteUtil::createWithSpriteFrameName("main/shadow_card.png");
    placeholder->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    if (!markFrame.empty()) {
        engine::Sprite* mark = SpriteUtil::createWithSpriteFrameName(markFrame);
        mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The mark is centred in the shadow's unscaled size; as its child it takes on the tablet
        // scale set below.
        const engine::Size& size = placeholder->getContentSize();
        mark->setPosition(size.width / 2, size.height / 2);
        placeholder->addChild(mark);
    }
    if (DeviceUtil::isScaleForPad()) placeholder->setScale(DeviceUtil::getCardScaleForPad());
    owner->addChild(placeholder);
    return placeholder;
}

CardNodeList getCardNodes(const CardNodeList& nodes, int from) {
    CardNodeList out;
    if (!isIndex(nodes, from)) return out;
    for (size_t i = static_cast<size_t>(from); i < nodes.size(); ++i) out.pushBack(nodes.at(i));
    return out;
}

void removeNode(CardNodeList& nodes, CardNode* node) {
    if (!node || !nodes.contains(node)) return;
    // The list's reference keeps the node alive through its removal from the scene.
    node->removeFromParentAndCleanup(true);
    nodes.eraseObject(node);
}

void removeByCount(CardNodeList& nodes, int count) {
    // Too large a count removes nothing rather than emptying the list: of five cards, 2 leaves
    // three and 6 leaves all five.
    if (count < 1 || count > static_cast<int>(nodes.size())) return;
    for (int i = 0; i < count; ++i) removeNode(nodes, nodes.back());
}

// The cards below index stay: index 2 of five cards leaves two.
void removeByIndex(CardNodeList& nodes, int index) {
    if (!isIndex(nodes, index)) return;
    while (static_cast<int>(nodes.size()) > index) removeNode(nodes, nodes.back());
}

void setVisible(const CardNodeList& nodes, int index, bool visible) {
    if (!isIndex(nodes, index)) return;
    for (size_t i = static_cast<size_t>(index); i < nodes.size(); ++i) nodes.at(i)->setVisible(visible);
}

void setIsAni(const CardNodeList& nodes, int index, bool isAni) {
    if (!isIndex(nodes, index)) return;
    for (size_t i = static_cast<size_t>(index); i < nodes.size(); ++i) nodes.at(i)->setIsAni(isAni);
}

bool anyAni(const CardNodeList& nodes) {
    for (CardNode* node : nodes)
        if (node->getIsAni()) return true;
    return false;
}

engine::Rect cardRect(const engine::Vec2& topCentre) { return cardRect(topCentre, CardNode::getSize()); }

engine::Rect cardRect(const engine::Vec2& topCentre, const engine::Size& size) {
    // The rectangle's origin is its lower left corner: a 100 x 140 card hung at (200, 500) gives
    // (150, 360, 100, 140).
    return engine::Rect(topCentre.x - size.width / 2, topCentre.y - size.height, size.width, size.height);
}

void shake(engine::Node* owner, CardNodeList& nodes, int index, const std::function<engine::Vec2(int)>& home) {
    if (!isIndex(nodes, index)) return;
    setIsAni(nodes, index, true);
    for (size_t i = static_cast<size_t>(index); i < nodes.size(); ++i) {
        engine::Vec2 at = home(static_cast<int>(i));
        engine::Vec2 left(at.x - kShakeOffset, at.y);
        engine::Vec2 right(at.x + kShakeOffset, at.y);
        // Five moves of 0.05 s last 0.25 s, so the marks go at 0.15 s with two moves left. The
        // last move ends exactly on home.
        nodes.at(i)->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kShakeMove, left), engine::MoveTo::create(kShakeMove, right),
             engine::MoveTo::create(kShakeMove, left), engine::MoveTo::create(kShakeMove, right),
             engine::MoveTo::create(kShakeMove, at)}));
    }
    // The marks are cleared by node object, not by index, so that a removal meanwhile cannot
    // clear the flags of other cards.
    CardNodeList marked = getCardNodes(nodes, index);
    // The timer runs on the owner, so it goes on even when a shaken card has left the scene and
    // its own actions have stopped.
    owner->runAction(engine::Sequence::create({engine::DelayTime::create(kShakeFlagsOff), engine::CallFunc::create([marked]() {
                                                   for (CardNode* node : marked) node->setIsAni(false);
                                               })}));
}

void shuffle(const CardNodeList& nodes, HintData* hint) {
    if (!hint || hint->getCards().size() != 1) return;
    int index = hint->getPreCardIndex();
    if (!isIndex(nodes, index)) return;
    CardData* card = hint->getCards().at(0);
    nodes.at(static_cast<size_t>(index))->setShapeAndNum(card->getShape(), card->getNum());
}

void setValidCards(const CardNodeList& nodes, const CardList& cards) {
    // The shorter list sets the limit: surplus nodes keep their faces and surplus cards are
    // ignored.
    size_t count = std::min(nodes.size(), cards.size());
    for (size_t i = 0; i < count; ++i) nodes.at(i)->setShapeAndNum(cards.at(i)->getShape(), cards.at(i)->getNum());
}

int findCard(const CardNodeList& nodes, const CardData* card) {
    if (!card) return -1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        CardNode* node = nodes.at(i);
        if (node->getShape() == card->getShape() && node->getNum() == card->getNum()) return static_cast<int>(i);
    }
    return -1;
}

// card must not be null. A suit without an entry in tops counts from 0. Suit 2, rank 7 on a top of
// 5 waits 2 x 0.2 + 2 x 0.16 = 0.72 s, so a suit's lower ranks leave first.
float winDelay(const CardData* card, const std::vector<CardNum>& tops) {
    int suit = card->getShape();
    CardNum top = suit >= 1 && suit <= static_cast<int>(tops.size()) ? tops[static_cast<size_t>(suit - 1)] : 0;
    return static_cast<float>(suit * kWinSuitDelay + (card->getNum() - top) * kWinRankDelay);
}

void removeLater(CardNode* node, float delay, const std::function<void(engine::Ref*)>& remove) {
    // The action belongs to the node, so a node removed earlier takes its pending removal with it.
    node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), quillo2d::QLCallFuncO::create(remove, node)}));
}

} // namespace pilenodes
