/*
 * Builds the pause panel and passes the player's choice to the owner. The base's init has to run
 * first, because the title, the close button and the three large buttons are laid out from the
 * size of m_bgNode and are left out when it is null. New deal, replay and home page just call
 * their callbacks, whereas the close button, a touch outside the panel and a key release go
 * through closeWithCallback, which reports and dismisses.
 */
#include "game/screen/dialogs/PauseLayer.h"

#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Touch.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/PauseLayer/PauseLayer.plist";
constexpr float kShadowOpacity = 0.8f;
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kButtonColor(238, 255, 222, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
} // namespace

PauseLayer* PauseLayer::create() {
    return engine::createInitialized<PauseLayer>([](PauseLayer* layer) { return layer->init(); });
}

PauseLayer::~PauseLayer() { engine::log("PauseLayer::~PauseLayer()"); }

engine::Node* PauseLayer::getBGNode() {
    // The rectangle marks the middle part that stretches, so the corners keep their shape when the
    // panel grows to 1364 by 1256 reference units.
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    if (!bg) return nullptr;
    bg->setContentSize(engine::Size(R(1364), R(1256)));
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Size win = winSize();
    bg->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return bg;
}

float PauseLayer::alertShadowOpacity() { return kShadowOpacity; }

bool PauseLayer::init() {
    if (!QLAlertBase::init()) return false;
    initTitle();
    initCloseButton();
    const struct {
        float y;
        const char* icon;
        const char* key;
        void (PauseLayer::*action)();
    } buttons[] = {
        {900, "pause/icon_new_deal.png", "NewDeal", &PauseLayer::onClickNewGameButton},
        {580, "pause/icon_replay.png", "Replay", &PauseLayer::onClickReplayButton},
        {260, "pause/icon_homepage.png", "Homepage", &PauseLayer::onClickHomePageButton},
    };
    for (const auto& b : buttons) {
        // The member pointer is copied into the lambda because the table and b end with init,
        // while the button calls it later.
        auto action = b.action;
        initButton(b.y, "common/button1.png", b.icon, b.key, [this, action](engine::Ref*) { (this->*action)(); });
    }
    return true;
}

void PauseLayer::initTitle() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    m_titleBG = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    m_titleBG->setCascadeOpacityEnabled(true);
    // The plate is added before the title so that the text is drawn over it. Both are children of
    // the background, the title 20 units higher, and m_titleBG is kept for the touch test.
    place(m_bgNode, m_titleBG, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    engine::Label* title = label(localized("Pause", kTable), languageFont(), 138,
                                 withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline));
    place(m_bgNode, title, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
}

void PauseLayer::initCloseButton() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::MenuItemSprite* close = frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); });
    // The point is measured from the background's corner although the item goes into m_menu, so it
    // fits only while both share their origin. initButton relies on the same.
    place(m_menu, close, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(50), size.height - R(40)));
}

void PauseLayer::initButton(float y, const std::string& backgroundFrame, const std::string& iconFrame,
                            const std::string& textKey, const engine::MenuItem::Callback& callback) {
    if (!m_bgNode) return;
    engine::Node* normal = createButtonSprite(backgroundFrame, iconFrame, textKey);
    engine::Node* selected = createButtonSprite(backgroundFrame, iconFrame, textKey);
    // If the background frame is missing, both images are null, button returns null and place
    // skips it, so the panel merely lacks this button.
    engine::MenuItemSprite* item = button(normal, selected, callback);
    place(m_menu, item, engine::Vec2(0.5f, 0.5f), engine::Vec2(m_bgNode->getContentSize().width / 2.0f, R(y)));
}

engine::Node* PauseLayer::createButtonSprite(const std::string& backgroundFrame, const std::string& iconFrame,
                                             const std::string& textKey) {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(backgroundFrame);
    if (!bg) return nullptr;
    bg->setCascadeOpacityEnabled(true);
    float h = bg->getContentSize().height;
    // Just the width is stretched; the height stays that of the frame, and text and icon are
    // placed 20 units above its middle.
    bg->setContentSize(engine::Size(R(1064), h));
    engine::Label* text = label(localized(textKey, kTable), languageFont(), 94,
                                withShadowAndOutline(kButtonColor, kButtonShadow, kButtonOutline));
    place(bg, text, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(620), h / 2.0f + R(20)));
    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName(iconFrame);
    icon->setCascadeOpacityEnabled(true);
    place(bg, icon, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(270), h / 2.0f + R(20)));
    return bg;
}

void PauseLayer::onClickNewGameButton() {
    SoundManager::playButtonEffect();
    // Reports only; whether the panel closes is up to the callback. Replay and home page work the
    // same way.
    if (newGameCallback) newGameCallback();
}

void PauseLayer::onClickReplayButton() {
    SoundManager::playButtonEffect();
    if (replayCallback) replayCallback();
}

void PauseLayer::onClickHomePageButton() {
    SoundManager::playButtonEffect();
    if (homePageCallback) homePageCallback();
}

void PauseLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeWithCallback();
}

// Dismisses without the callback and without the check for a running show or dismissal.
void PauseLayer::closeAction() { dismiss(); }

void PauseLayer::closeWithCallback() {
    // Input while the panel is opening or closing is ignored, so closeCallback is not called again
    // during the dismissal.
    if (isShowing() || isDismissing()) return;
    if (closeCallback) closeCallback();
    dismiss();
}

void PauseLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (m_bgNode) {
        // The background lives in the container, the title plate in the background: each test
        // in the space its box is measured in.
        engine::Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
        if (m_bgNode->getBoundingBox().containsPoint(inContainer)) return;
        engine::Vec2 inBackground = m_bgNode->convertToNodeSpace(touch->getLocation());
        // The plate can reach above the panel. A touch at (682, 1270) in reference units lies over
        // the top edge of 1256, so the first test misses it; the plate is centred at (682, 1236)
        // and catches it if it is taller than 68.
        if (m_titleBG && m_titleBG->getBoundingBox().containsPoint(inBackground)) return;
    }
    closeWithCallback();
}

void PauseLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void PauseLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeWithCallback(); }
