/*
 * Plays the shuffle as a timed chain of actions on temporary card columns, or shows a short
 * message when there is nothing to play. The two move lists decide the branch, the background and
 * the shadow through isMessageMode. In playShuffle the gathering wait f sets the later starts:
 * riffle, deal and close follow at offsets worked out from it. Both branches end in closeAction,
 * which tells the owner through closeCallback and then dismisses the layer.
 */
#include "game/screen/dialogs/ShuffleLayer.h"

#include <algorithm>

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Sprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/screen/ScreenKit.h"
#include "game/table/CardNode.h"
#include "game/table/MoveColumnNode.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/ShuffleLayer/ShuffleLayer.plist";
constexpr float kMessageShadow = 0.8f;
constexpr float kMessageTime = 1.0f;
constexpr float kStepPerPlace = 0.1f;
constexpr float kMoveTime = 0.5f;
constexpr float kRiffleAfterGather = 0.5f;
constexpr float kRiffleSwing = 0.25f;
constexpr float kDealAfterGather = 1.5f;

// A heap move counts as stock only when it comes from column 1; playShuffle then leaves out its
// gathering step.
bool isFromStock(const HintData* move) {
    return move->getPreCardType() == kCardTypeHeap && move->getPreCardColumn() == 1;
}
} // namespace

ShuffleLayer* ShuffleLayer::create(const HintList& gathering, const HintList& dealing) {
    return engine::createInitialized<ShuffleLayer>([&](ShuffleLayer* layer) { return layer->init(gathering, dealing); });
}

ShuffleLayer::~ShuffleLayer() { engine::log("ShuffleLayer::~ShuffleLayer()"); }

bool ShuffleLayer::init(const HintList& gathering, const HintList& dealing) {
    // The lists must be set before the base init: getBGNode and alertShadowOpacity depend on them,
    // and while they are empty both answer for message mode.
    m_gathering = gathering;
    m_dealing = dealing;
    if (!QLAlertBase::init()) return false;
    if (isMessageMode())
        showMessage();
    else
        playShuffle();
    return true;
}

engine::Node* ShuffleLayer::getBGNode() {
    return isMessageMode() ? engine::Sprite::create("GameLayer/Webp/LOSE_BG.webp") : nullptr;
}

float ShuffleLayer::alertShadowOpacity() { return isMessageMode() ? kMessageShadow : 0.0f; }

float ShuffleLayer::moveDelay(const HintData* move) {
    // A card from column 3 at index 4 waits (3 + 4) * 0.1 = 0.7 s, so the cards leave one after
    // another.
    return static_cast<float>(move->getPreCardColumn() + move->getPreCardIndex()) * kStepPerPlace;
}

float ShuffleLayer::gatherDelay(const HintList& gathering) {
    // Starting at 0 means that a list in which no move counts gives 0. Counted waits of 0.4, 1.3
    // and 0.9 s give 1.3.
    float deepest = 0.0f;
    for (HintData* move : gathering) {
        if (move->getPreCardColumn() == 1 || move->getPreCardType() == kCardTypeHeap) continue;
        deepest = std::max(deepest, moveDelay(move));
    }
    return deepest;
}

void ShuffleLayer::showMessage() {
    engine::Size size = m_container->getContentSize();
    place(m_container,
          label(localized("NoValidShuffle", kTable), languageFont(), 100, outlined(engine::Color4B(0, 0, 0, 255))),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kMessageTime),
        engine::CallFunc::create([this]() { closeAction(); }),
    }));
}

void ShuffleLayer::playShuffle() {
    float f = gatherDelay(m_gathering);
    // The slowest counted card leaves at f and travels 0.5 s, so the riffle begins as it arrives:
    // f = 1.3 gives g = 1.8. If kMoveTime changes, kRiffleAfterGather has to follow.
    float g = f + kRiffleAfterGather;
    AppSettings* settings = DataManager::sharedAppSettings();
    // Left-hand mode swings the riffle to the right; otherwise, and also without settings, it goes
    // left.
    float side = settings && settings->getLeftHandMode() == 1 ? 1.0f : -1.0f;
    float cardWidth = CardNode::getSize().width;

    for (HintData* move : m_gathering) {
        engine::Vec2 from = convertToNodeSpace(move->getPreCardPosWorld());
        engine::Vec2 to = convertToNodeSpace(move->getLateCardPosWorld());
        MoveColumnNode* column = MoveColumnNode::create();
        column->createCards(move->getCards());
        column->setPosition(from);
        addChild(column, move->getPreCardIndex());
        // Stock cards wait where they are until the riffle starts; the others travel first and
        // call turnUnForword on arrival.
        if (!isFromStock(move)) {
            column->runAction(engine::Sequence::create({
                engine::DelayTime::create(moveDelay(move)),
                engine::MoveTo::create(kMoveTime, to),
                engine::CallFunc::create([column]() { column->turnUnForword(); }),
            }));
        }
        float r1 = engine::randomFraction();
        float r2 = engine::randomFraction();
        // Four swings of 0.25 s last from g to g + 1.0, which is f + 1.5, the moment the dealt
        // columns appear. Every second swing returns to the gathering point, so the column is back
        // there when its last step removes it.
        column->runAction(engine::Sequence::create({
            engine::DelayTime::create(g),
            engine::MoveTo::create(kRiffleSwing, to + engine::Vec2(side * r1 * cardWidth, 0.0f)),
            engine::MoveTo::create(kRiffleSwing, to),
            engine::MoveTo::create(kRiffleSwing, to + engine::Vec2(side * r2 * cardWidth, 0.0f)),
            engine::MoveTo::create(kRiffleSwing, to),
            quillo2d::QLCallFuncO::create([this](engine::Ref* object) { autoRemoveMoveColumnNode(object); }, column),
        }));
    }

    // Dealing moves are played backwards, from the late position to the pre position. The columns
    // stay hidden until the riffle is over, which is 2.8 s for f = 1.3.
    for (HintData* move : m_dealing) {
        engine::Vec2 source = convertToNodeSpace(move->getPreCardPosWorld());
        engine::Vec2 gather = convertToNodeSpace(move->getLateCardPosWorld());
        MoveColumnNode* column = MoveColumnNode::create();
        column->createCards(move->getCards());
        column->setPosition(gather);
        column->setVisible(false);
        addChild(column, move->getPreCardIndex());
        column->runAction(engine::Sequence::create({
            engine::DelayTime::create(f + kDealAfterGather),
            engine::Show::create(),
            engine::DelayTime::create(moveDelay(move)),
            engine::MoveTo::create(kMoveTime, source),
        }));
    }

    runAction(engine::Sequence::create({
        engine::DelayTime::create(f + (f + kDealAfterGather) + kRiffleAfterGather),
        engine::CallFunc::create([this]() { closeAction(); }),
    }));
}

void ShuffleLayer::autoRemoveMoveColumnNode(engine::Ref* object) {
    if (auto* column = dynamic_cast<MoveColumnNode*>(object)) column->removeFromParentAndCleanup(true);
}

void ShuffleLayer::closeAction() {
    // The callback runs before dismiss, so the owner is told while the layer is still in place.
    if (closeCallback) closeCallback();
    dismiss();
}

// Tells the owner but, unlike closeAction, leaves the layer up.
void ShuffleLayer::closeShuffle() {
    if (closeCallback) closeCallback();
}
