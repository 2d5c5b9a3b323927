/*
 * Asks whether to leave the game, with a continue button, a quit button and a close button.
 * Everything except quitting goes through closeAction, which dismisses unless the dialog is still
 * moving in or out. Quitting goes through exitGame, which saves first and is guarded by a flag
 * shared by all instances. Base init must come first, because the sections are laid out against
 * m_bgNode and return early without it.
 */
#include "hall/dialogs/QuitLayer.h"

#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLAppHelper.h"
#include "game/screen/ScreenKit.h"
#include "hall/HallKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/QuitLayer/QuitLayer.plist";
constexpr float kShadowOpacity = 0.7f;
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kContentColor(1, 92, 151, 255);
const engine::Color4B kContinueColor(255, 255, 255, 255);
const engine::Color4B kContinueShadow(26, 108, 4, 128);
const engine::Color4B kContinueOutline(55, 122, 18, 255);
const engine::Color4B kQuitColor(255, 233, 233, 255);
const engine::Color4B kQuitShadow(203, 32, 18, 128);
const engine::Color4B kQuitOutline(203, 32, 18, 255);
constexpr float kContentMargin = 120;
} // namespace

// Written by exitGame alone and never set back, so it holds for the rest of the process, even if
// this dialog is destroyed and another one made.
bool QuitLayer::s_isExitingGame = false;

QuitLayer* QuitLayer::create() {
    return engine::createInitialized<QuitLayer>([](QuitLayer* layer) { return layer->init(); });
}

QuitLayer::~QuitLayer() { engine::log("QuitLayer::~QuitLayer()"); }

engine::Node* QuitLayer::getBGNode() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    if (!bg) return nullptr;
    bg->setContentSize(engine::Size(R(1360), R(996)));
    engine::Size win = winSize();
    place(nullptr, bg, engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return bg;
}

float QuitLayer::alertShadowOpacity() { return kShadowOpacity; }

bool QuitLayer::init() {
    if (!QLAlertBase::init()) return false;
    initTitle();
    initCloseButton();
    initContent();
    // The offsets are counted from the middle of the panel. At a width of 1360, with R leaving
    // values unchanged, the buttons are centred at 360 and 1000.
    initButton("common/button2_1.png", "Continue", -320, kContinueColor, kContinueShadow, kContinueOutline,
               [this](engine::Ref*) { onClickContinueButton(); });
    initButton("common/button2_3.png", "Quit", 320, kQuitColor, kQuitShadow, kQuitOutline,
               [this](engine::Ref*) { onClickQuitButton(); });
    return true;
}

void QuitLayer::initTitle() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    m_titleBG = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    m_titleBG->setCascadeOpacityEnabled(true);
    place(m_bgNode, m_titleBG, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    engine::Label* title = hallkit::label(localized("Title", kTable), languageFont(), 138,
                                 withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline));
    place(m_bgNode, title, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
}

// The button is attached to m_menu so that it receives taps, yet its place comes from the panel's
// size: near the top right corner, assuming the menu and the panel share an origin.
void QuitLayer::initCloseButton() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    place(m_menu, frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(50), size.height - R(40)));
}

void QuitLayer::initContent() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::NineSliceSprite* box = engine::NineSliceSprite::createWithSpriteFrameName("common/bg3.png");
    if (!box) return;
    box->setContentSize(engine::Size(R(1266), R(482)));
    place(m_bgNode, box, engine::Vec2(0.5f, 1.0f), engine::Vec2(size.width / 2.0f, size.height - R(140)));
    engine::Label* content = hallkit::label(localized("Content", kTable), languageFont(), 80, colored(kContentColor));
    if (!content) return;
    // Leaves a margin on both sides: 1266 - 2 * 120 gives 1026 design units before the text wraps.
    // The label is then centred in the box, however many lines it takes.
    content->setMaxLineWidth(box->getContentSize().width - 2 * R(kContentMargin));
    content->setAlignment(engine::TextHAlignment::CENTER);
    engine::Size boxSize = box->getContentSize();
    place(box, content, engine::Vec2(0.5f, 0.5f), engine::Vec2(boxSize.width / 2.0f, boxSize.height / 2.0f));
}

// Builds one text button. The frame's own size is kept, so the picture decides how large the
// button is; dx is in design units and is scaled here, so callers pass it raw.
void QuitLayer::initButton(const char* frame, const char* key, float dx, const engine::Color4B& color,
                           const engine::Color4B& shadow, const engine::Color4B& outline,
                           const engine::MenuItem::Callback& callback) {
    if (!m_bgNode) return;
    // Capturing by reference is fine because the lambda is used up before this method returns. It
    // is called twice to get separate nodes for the normal and the pressed state.
    auto face = [&]() -> engine::Node* {
        engine::Sprite* bg = SpriteUtil::createWithSpriteFrameName(frame);
        bg->setCascadeOpacityEnabled(true);
        engine::Size size = bg->getContentSize();
        place(bg, hallkit::label(localized(key, kTable), languageFont(), 80, withShadowAndOutline(color, shadow, outline)),
              engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
        return bg;
    };
    engine::Node* normal = face();
    engine::Node* selected = face();
    place(m_menu, button(normal, selected, callback), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(m_bgNode->getContentSize().width / 2.0f + R(dx), R(200)));
}

// The sound comes before the check in closeAction, so a tap during an animation is heard even
// though it closes nothing.
void QuitLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void QuitLayer::onClickContinueButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

// Does not ask whether the dialog is still animating; the flag in exitGame is what holds back
// repeated taps.
void QuitLayer::onClickQuitButton() {
    SoundManager::playButtonEffect();
    exitGame();
}

// Static, so it can be called without a dialog on screen.
void QuitLayer::exitGame() {
    if (s_isExitingGame) return;
    // Raised before saving, so a second call, even one made while the save runs, returns at once.
    s_isExitingGame = true;
    // Saving has to precede the exit request, as nothing after that request can be counted on to
    // run.
    DataManager::saveDataManager();
    quillo2d::QLAppHelper::exitGame();
}

void QuitLayer::closeAction() {
    if (isShowing() || isDismissing()) return;
    dismiss();
}

// Closes on a touch that ends outside the panel and the banner. The panel's box is compared in
// container space and the banner's in panel space, each being the space of the node's parent.
void QuitLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (m_bgNode) {
        engine::Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
        if (m_bgNode->getBoundingBox().containsPoint(inContainer)) return;
        engine::Vec2 inBackground = m_bgNode->convertToNodeSpace(touch->getLocation());
        if (m_titleBG && m_titleBG->getBoundingBox().containsPoint(inBackground)) return;
    }
    closeAction();
}

void QuitLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// Any key counts, since the code is ignored. It acts on release, and the press handler above is
// left empty.
void QuitLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeAction(); }
