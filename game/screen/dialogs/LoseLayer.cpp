/*
 * Shows either a plain banner or a dialog whose second button continues the game. init chooses by
 * type, and initLose2 fixes m_mode once, which decides the buttons, their look and what a press
 * does. For a video the menu is switched off, the dialog claims AdVideoCallback and the ad is
 * started; the ad's events come back through the event center while the dialog is in the scene. A
 * completion leads to the reward and the close, while a failure or a dismissed ad switches the
 * menu on again.
 */
#include "game/screen/dialogs/LoseLayer.h"

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/core/QLEventCenter.h"
#include "game/screen/ScreenKit.h"
#include "game/screen/dialogs/AdVideoListening.h"
#include "game/table/SpriteUtil.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/analytics/UmengManager.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/LoseLayer/LoseLayer.plist";
constexpr int kTypeBanner = 1;
// Upper limit for the menu being off after an ad has started, in case no event of the ad arrives.
constexpr float kVideoGuardTime = 5.0f;
constexpr float kEventDelay = 0.1f;
constexpr float kMagicCoinValue = 500;
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kReplayShadow(26, 108, 4, 128);
const engine::Color4B kReplayOutline(55, 122, 18, 255);
const engine::Color4B kPropShadow(108, 36, 4, 128);
const engine::Color4B kPropOutline(206, 71, 26, 255);
} // namespace

LoseLayer* LoseLayer::create(int type) {
    return engine::createInitialized<LoseLayer>([type](LoseLayer* layer) { return layer->init(type); });
}

LoseLayer::~LoseLayer() {
    engine::log("LoseLayer::~LoseLayer()");
    // Another dialog may hold the claim by now, so it is released only if it is still this one's;
    // a claim left behind would point to a deleted dialog.
    if (AdVideoCallback::getListener() == this) AdVideoCallback::setListener(nullptr);
}

bool LoseLayer::init(int type) {
    // The background the base asks for depends on the type.
    m_type = type;
    if (!QLAlertBase::init()) return false;
    if (m_type == kTypeBanner)
        initLose();
    else
        initLose2();
    return true;
}

engine::Node* LoseLayer::getBGNode() {
    return engine::Sprite::create(m_type == kTypeBanner ? "GameLayer/Webp/LOSE_BG.webp" : "GameLayer/Webp/LOSE_BG2.webp");
}

void LoseLayer::initLose() {
    engine::Size win = winSize();
    engine::Size size = m_container->getContentSize();
    place(m_container, label(localized("NoMove", kTable), languageFont(), 116, outlined(kBlack)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, size.height / 2.0f));
}

void LoseLayer::initLose2() {
    engine::Size win = winSize();
    engine::Size size = m_container->getContentSize();
    place(m_menu, frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width - R(180), size.height / 2.0f + R(400)));
    place(m_container, label(localized("NoCard", kTable), languageFont(), 96, outlined(kBlack)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, size.height - R(265)));

    UserData* user = DataManager::currentUser();
    VideoData* video = user->getVideoData();
    // The video goes before the prop: it is offered while one remains, none was watched in this
    // level and an ad is cached. Otherwise a magic count of 1 or more gives kModeUseProp, and 0
    // leaves Replay alone. The mode is not computed again, so an ad cached later does not change
    // the open dialog.
    if (video->loseRemain() >= 1 && !video->getLoseWatchedInLevel() && AdManager::isAdVideoCached()) {
        m_mode = kModeVideo;
    } else {
        if (!AdManager::isAdVideoCached()) AdManager::prepareAdVideo();
        m_mode = user->getPropData()->getMagicCount() >= 1 ? kModeUseProp : kModeReplayOnly;
    }

    float buttonY = size.height - R(594);
    // In a container 1620 reference units wide, Replay stands at 810 when alone; with a second
    // button the two stand at 436 and 1184.
    float replayX = m_mode == kModeReplayOnly ? size.width / 2.0f : size.width / 2.0f - R(374);
    place(m_menu,
          button(createReplayButtonSprite(), createReplayButtonSprite(),
                 [this](engine::Ref*) { onClickLoseReplayButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(replayX, buttonY));
    if (m_mode == kModeReplayOnly) return;
    place(m_menu,
          button(createPropButtonSprite(), createPropButtonSprite(), [this](engine::Ref*) { onClickPropButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f + R(374), buttonY));
}

engine::Node* LoseLayer::createReplayButtonSprite() {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("common/button2_1.png");
    sprite->setCascadeOpacityEnabled(true);
    engine::Size size = sprite->getContentSize();
    place(sprite,
          label(localized("Replay", kTable), languageFont(), 80,
                withShadowAndOutline(kWhite, kReplayShadow, kReplayOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
    return sprite;
}

engine::Node* LoseLayer::createPropButtonSprite() {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("common/button2_2.png");
    sprite->setCascadeOpacityEnabled(true);
    engine::Size size = sprite->getContentSize();
    float half = size.height / 2.0f;
    // m_mode must be set before this runs. The video form puts its text at 270 to leave room for
    // the icon that starts at 400; the prop form has no icon and puts its text at 340.
    bool video = m_mode == kModeVideo;
    place(sprite, SpriteUtil::createWithSpriteFrameName("lose/light.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(R(80), half + R(50)));
    place(sprite, SpriteUtil::createWithSpriteFrameName("lose/prop.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(R(80), half + R(20)));
    place(sprite,
          label(localized(video ? "Free" : "PlayOn", kTable), languageFont(), 80,
                withShadowAndOutline(kWhite, kPropShadow, kPropOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(R(video ? 270 : 340), half + R(20)));
    if (video) {
        place(sprite, SpriteUtil::createWithSpriteFrameName("lose/video.png"), engine::Vec2(0.0f, 0.5f),
              engine::Vec2(R(400), half + R(15)));
    }
    return sprite;
}

void LoseLayer::onEnter() {
    QLAlertBase::onEnter();
    listenForAdVideo(this);
}

void LoseLayer::onExit() {
    // The listeners hold a bare pointer to this dialog, so they must go before it can be deleted;
    // onEnter adds them again on a return to the scene.
    quillo2d::QLEventCenter::sharedInstance()->removeListener(this);
    QLAlertBase::onExit();
}

void LoseLayer::didShow() {
    QLAlertBase::didShow();
    AdVideoCallback::setListener(this);
}

void LoseLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    // The owner is told before the dialog starts to dismiss. Using a prop and the video reward end
    // here too.
    if (closeCallback) closeCallback();
    dismiss();
}

void LoseLayer::onClickLoseReplayButton() {
    SoundManager::playButtonEffect();
    // Just reports the press; the dialog stays up unless the callback closes it.
    if (replayCallback) replayCallback();
}

void LoseLayer::onClickPropButton() {
    SoundManager::playButtonEffect();
    if (m_mode == kModeUseProp) {
        if (usePropCallback) usePropCallback(kPropTypeMagic);
        onClickCloseButton();
        return;
    }
    if (m_mode != kModeVideo) return;
    if (DataManager::currentUser()->getVideoData()->loseRemain() < 1) return;
    // The menu goes off before the ad starts, so a second press cannot start another. The call
    // also stops an earlier guard timer, so it has to come before the new one is set below.
    disableMenuForVideoAd();
    // A dialog opened and closed over this one may have let the claim go.
    AdVideoCallback::setListener(this);
    if (!AdManager::showAdVideo()) {
        enableMenuForVideoAd();
        return;
    }
    runAfter(this, kVideoGuardTime, [this]() { enableMenuForVideoAd(); }, kTouchActionTag);
}

void LoseLayer::disableMenuForVideoAd() {
    m_menu->setEnabled(false);
    stopActionByTag(kTouchActionTag);
}

void LoseLayer::enableMenuForVideoAd() {
    // A closing dialog keeps its menu off: no second play-on or replay.
    if (isDismissing()) return;
    m_menu->setEnabled(true);
    stopActionByTag(kTouchActionTag);
}

// Dismisses without calling closeCallback, unlike the close button.
void LoseLayer::closeAction() { dismiss(); }

void LoseLayer::videoDidCache(quillo2d::QLEvent*) { engine::log("LoseLayer::videoDidCache"); }

void LoseLayer::videoDidComplete(quillo2d::QLEvent*) {
    engine::log("LoseLayer::videoDidComplete");
    // More than one dialog can be listening for the event, so the claim decides which one may pay.
    if (AdVideoCallback::getListener() != this) return;
    // The claim is spent: a repeated completion pays nothing.
    AdVideoCallback::setListener(nullptr);
    runAfter(this, kEventDelay, [this]() { rewardWithAdVideoCompleted(); });
}

void LoseLayer::videoDidShowFailed(quillo2d::QLEvent*) {
    engine::log("LoseLayer::videoDidShowFailed");
    // This wait has no tag, so stopping the guard timer does not cancel it.
    runAfter(this, kEventDelay, [this]() { enableMenuForVideoAd(); });
}

void LoseLayer::videoDidClose(quillo2d::QLEvent*) {
    engine::log("LoseLayer::videoDidClose");
    runAfter(this, kEventDelay, [this]() { enableMenuForVideoAd(); });
}

void LoseLayer::rewardWithAdVideoCompleted() {
    DataManager::currentUser()->getVideoData()->loseWatchSuccess();
    if (videoCallback) videoCallback(kPropTypeMagic);
    // Saving after the record and the callback includes what either changed in the user data. Menu
    // and guard timer are then switched off, so neither can act while the dialog closes.
    DataManager::saveUserData();
    umengVideoBonus();
    m_menu->setEnabled(false);
    stopActionByTag(kTouchActionTag);
    onClickCloseButton();
}

void LoseLayer::umengVideoBonus() {
    // Reports one magic prop at a value of 500, with the prop type sent as the text of its integer
    // value.
    UmengManager::bonus(std::to_string(static_cast<int>(kPropTypeMagic)), kMagicCoinValue, 1,
                        kUmengBonusTypePlayOnVideo);
}

void LoseLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}

void LoseLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
