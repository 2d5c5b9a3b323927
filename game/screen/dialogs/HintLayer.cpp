/*
 * Plays a list of proposed moves one after another over the table and then closes itself. init
 * draws the button and starts the animations of all moves at once, each with a longer initial
 * wait, and a last timer on the layer calls closeAction. The moved cards are hidden copies that
 * appear at their turn, travel to the target and back, and are removed at the end of their own
 * sequence. Touch, key release and timer all meet in closeAction, where m_isClosed lets one of
 * them through.
 */
#include "game/screen/dialogs/HintLayer.h"

#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/CardNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/MoveColumnNode.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kBottomTable = "Text/Game/BottomNode/BottomNode.plist";
// Equals the five steps of 0.5 s in outAndBack, so one move has ended when the next appears; a
// change to kStep or to that sequence needs a matching change here.
constexpr float kHintPeriod = 2.5f;
constexpr float kStep = 0.5f;
constexpr float kSlots = 5.0f;
constexpr int kFannedCards = 3;

bool isRecycle(const HintData* move) {
    return move->getPreCardType() == kCardTypeHeap && move->getPreCardColumn() == 0 &&
           move->getLateCardType() == kCardTypeHeap && move->getLateCardColumn() == 1;
}

// The node must already stand at back and be invisible, as the sequence shows it without placing
// it first. With delay 2.5 and step 0.5 it appears at 2.5 s, reaches the target at 3.5 s, is back
// at 4.5 s and ends at 5 s.
engine::ActionInterval* outAndBack(float delay, float step, const engine::Vec2& to, const engine::Vec2& back) {
    return engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Show::create(),
        engine::DelayTime::create(step),
        engine::MoveTo::create(step, to),
        engine::DelayTime::create(step),
        engine::MoveTo::create(step, back),
        engine::DelayTime::create(step),
    });
}
} // namespace

HintLayer* HintLayer::create(const HintList& moves) {
    return engine::createInitialized<HintLayer>([&](HintLayer* layer) { return layer->init(moves); });
}

HintLayer::~HintLayer() { engine::log("HintLayer::~HintLayer()"); }

bool HintLayer::init(const HintList& moves) {
    if (!QLAlertBase::init()) return false;
    initHintButton();
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
        HintData* move = moves.at(i);
        // Three moves start at 0, 2.5 and 5 s, and the timer below closes the layer at 7.5 s.
        float delay = static_cast<float>(i) * kHintPeriod;
        if (isRecycle(move))
            heapTurnBack(move, kStep, delay);
        else
            playMove(move, delay);
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(static_cast<float>(moves.size()) * kHintPeriod),
        engine::CallFunc::create([this]() { closeAction(); }),
    }));
    return true;
}

void HintLayer::initHintButton() {
    engine::Size win = winSize();
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();
    // A negative edge counts as none. The shadow and the lines grow by b while the icon and the
    // text rise by b, so the strip still reaches the lower edge of the screen.
    float b = bottom > 0.0f ? bottom : 0.0f;
    // The button fills the fourth of five slots: at a width of 1500 a slot is 300, so the lines
    // stand at 900 and 1200 and the icon is centred at 1050.
    float slot = win.width / kSlots;
    engine::NineSliceSprite* shadow = engine::NineSliceSprite::createWithSpriteFrameName("main/shadow_bottom.png");
    if (shadow) {
        shadow->setContentSize(engine::Size(slot, R(311) + b));
        place(this, shadow, engine::Vec2(0.0f, 0.0f), engine::Vec2(3.0f * slot, 0.0f));
    }
    for (float x : {3.0f * slot, 4.0f * slot}) {
        engine::NineSliceSprite* line = engine::NineSliceSprite::createWithSpriteFrameName("main/shadow_bottom_cut_line.png");
        if (!line) continue;
        if (b > 0.0f) {
            engine::Size size = line->getContentSize();
            line->setContentSize(engine::Size(size.width, size.height + b));
        }
        place(this, line, engine::Vec2(0.5f, 0.0f), engine::Vec2(x, 0.0f));
    }
    place(this, SpriteUtil::createWithSpriteFrameName("main/icon_hint.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(3.5f * slot, R(158) + b));
    place(this, label(localized("Hint", kBottomTable), languageFont(), 48), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(3.5f * slot, R(48) + b));
}

void HintLayer::playMove(HintData* move, float delay) {
    engine::Vec2 from = convertToNodeSpace(move->getPreCardPosWorld());
    engine::Vec2 to = convertToNodeSpace(move->getLateCardPosWorld());
    MoveColumnNode* column = MoveColumnNode::create();
    column->createCards(move->getCards());
    column->setPosition(from);
    column->setVisible(false);
    addChild(column);
    column->runAction(engine::Sequence::create({
        outAndBack(delay, kStep, to, from),
        quillo2d::QLCallFuncO::create([this](engine::Ref* object) { autoRemoveMoveColumnNode(object); }, column),
    }));
}

void HintLayer::heapTurnBack(HintData* move, float step, float delay) {
    float spacing = R(DeviceUtil::isScaleForPad() ? 76 : 94);
    engine::Vec2 from = convertToNodeSpace(move->getPreCardPosWorld());
    engine::Vec2 to = convertToNodeSpace(move->getLateCardPosWorld());
    const CardList& cards = move->getCards();
    int n = static_cast<int>(cards.size());
    // Like the fanned waste: only the last three cards spread out.
    int firstFanned = n <= kFannedCards ? 0 : n - kFannedCards;
    for (int k = 0; k < n; ++k) {
        // With five cards the first three share offset 0 and the last two lie one and two spacings
        // to the right; with two cards the offsets are 0 and one spacing.
        float offset = k < firstFanned ? 0.0f : static_cast<float>(k - firstFanned) * spacing;
        CardNode* card = CardNode::create(cards.at(k), kCardTypeNone, false, -1, -1);
        if (!card) continue;
        engine::Vec2 place(from.x + offset, from.y);
        card->setPosition(place);
        card->setVisible(false);
        addChild(card);
        // The cards fly to one common target, but each returns to its own place in the fan.
        card->runAction(engine::Sequence::create({
            outAndBack(delay, step, to, place),
            quillo2d::QLCallFuncO::create([this](engine::Ref* object) { autoRemoveCardNode(object); }, card),
        }));
    }
}

void HintLayer::autoRemoveMoveColumnNode(engine::Ref* object) {
    if (auto* column = dynamic_cast<MoveColumnNode*>(object)) column->removeFromParentAndCleanup(true);
}

void HintLayer::autoRemoveCardNode(engine::Ref* object) {
    if (auto* card = dynamic_cast<CardNode*>(object)) card->removeFromParentAndCleanup(true);
}

void HintLayer::closeAction() {
    // A touch or key during the closing, or its own timer after it, must not report a second close.
    if (m_isClosed || isShowing() || isDismissing()) return;
    // Set before the callback, so a call back into closeAction from there returns at once.
    m_isClosed = true;
    if (closeCallback) closeCallback();
    dismiss();
}

void HintLayer::closeHint() {
    if (closeCallback) closeCallback();
}

void HintLayer::onTouchEnded(engine::Touch*, engine::Event*) { closeAction(); }

void HintLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void HintLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeAction(); }
