/*
 * Plays the first move of a list as an animation, or shows a short message when the list is empty.
 * Whether m_moves is empty is the single switch: it selects the background, the dim and the branch
 * in init. Both branches start a timer on the layer that ends in closeAction, which reports to the
 * owner and then dismisses. The moved cards and the effect are children of the layer and are not
 * removed one by one.
 */
#include "game/screen/dialogs/MagicLayer.h"

#include "engine/effects/Armature.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "game/screen/ScreenKit.h"
#include "game/table/AnimationLoader.h"
#include "game/table/CardNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/GameResLoader.h"
#include "game/table/MoveColumnNode.h"
#include "game/table/TableLayer.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/MagicLayer/MagicLayer.plist";
constexpr float kMessageShadow = 0.8f;
constexpr float kMessageTime = 1.0f;
constexpr float kStep = 0.5f;
// The cards arrive 2 s after the effect time, which is four steps of 0.5 s, so they rest at the
// target for half a second before the layer closes.
constexpr float kCloseAfterEffect = 2.5f;
} // namespace

MagicLayer* MagicLayer::create(const HintList& moves) {
    return engine::createInitialized<MagicLayer>([&](MagicLayer* layer) { return layer->init(moves); });
}

MagicLayer::~MagicLayer() { engine::log("MagicLayer::~MagicLayer()"); }

bool MagicLayer::init(const HintList& moves) {
    // The background and the dim the base asks for depend on the moves.
    m_moves = moves;
    if (!QLAlertBase::init()) return false;
    if (isMessageMode()) {
        showMessage();
        return true;
    }
    playMove(m_moves.at(0));
    return true;
}

engine::Node* MagicLayer::getBGNode() {
    // A move gets neither a background nor a dim, so the table stays in view beneath it.
    return isMessageMode() ? engine::Sprite::create("GameLayer/Webp/LOSE_BG.webp") : nullptr;
}

float MagicLayer::alertShadowOpacity() { return isMessageMode() ? kMessageShadow : 0.0f; }

void MagicLayer::showMessage() {
    engine::Size size = m_container->getContentSize();
    place(m_container,
          label(localized("NoValidMagicCard", kTable), languageFont(), 100, outlined(engine::Color4B(0, 0, 0, 255))),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kMessageTime),
        engine::CallFunc::create([this]() { closeAction(); }),
    }));
}

void MagicLayer::playMove(HintData* move) {
    engine::Vec2 from = convertToNodeSpace(move->getPreCardPosWorld());
    engine::Vec2 to = convertToNodeSpace(move->getLateCardPosWorld());
    engine::Size win = winSize();
    MoveColumnNode* column = MoveColumnNode::create();
    column->createCards(move->getCards());
    column->setPosition(from);
    // The copy waits unseen at the source until the effect time has passed; Show in the sequence
    // below brings it out.
    column->setVisible(false);
    addChild(column);
    column->runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimeMagicEffect),
        engine::Show::create(),
        engine::DelayTime::create(kStep),
        engine::MoveTo::create(kStep, engine::Vec2(win.width / 2.0f, win.height / 2.0f)),
        engine::DelayTime::create(kStep),
        engine::MoveTo::create(kStep, to),
    }));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimeMagicEffect + kCloseAfterEffect),
        engine::CallFunc::create([this]() { closeAction(); }),
    }));
    magicEffect(move);
}

void MagicLayer::magicEffect(HintData* move) {
    AnimationLoader* loader = GameResLoader::animationLoader();
    engine::Armature* armature = loader ? loader->getArmature(kAnimationIDMagic) : nullptr;
    // Without an armature just the effect is left out: the move and the closing timer were started
    // before this call and run as usual.
    if (!armature) return;
    engine::Vec2 from = convertToNodeSpace(move->getPreCardPosWorld());
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Half a card width is added to centre the effect across the card: with from.x at 100 and a
    // width of 80 it stands at 140.
    armature->setPosition(engine::Vec2(from.x + CardNode::getSize().width / 2.0f, from.y));
    if (DeviceUtil::isScaleForPad()) armature->setScale(DeviceUtil::getCardScaleForPad());
    addChild(armature);
    AnimationLoader::playArmature(armature, AnimationLoader::getArmatureName(kAnimationIDMagic), true, false);
}

void MagicLayer::closeAction() {
    if (closeCallback) closeCallback();
    dismiss();
}

void MagicLayer::closeMagic() {
    if (closeCallback) closeCallback();
}
