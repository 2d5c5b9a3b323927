/*
 * Shows a text about the game with two buttons that open web pages in the app. The frame, banner,
 * title and close button come from the settingsframe helpers; this class adds the inner panel, the
 * text and the two link buttons. Order matters in init: the base class supplies the nodes to
 * attach to, and the panel goes in before the text so that it lies behind it. Opening a page
 * leaves the dialog up; the close button, an outside touch or a key release dismisses it.
 */
#include "hall/dialogs/SettingsAboutLayer.h"

#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "framework/ui/QLAppHelper.h"
#include "framework/ui/QLLanguageManager.h"
#include "game/screen/ScreenKit.h"
#include "hall/HallKit.h"
#include "hall/HallSite.h"
#include "hall/dialogs/SettingsFrame.h"

using namespace screenkit;

namespace {
constexpr float kShadowOpacity = 0.7f;
constexpr float kContentWidth = 1180;
const engine::Color4B kContentColor(1, 92, 151, 255);
} // namespace

SettingsAboutLayer* SettingsAboutLayer::create() {
    return engine::createInitialized<SettingsAboutLayer>([](SettingsAboutLayer* layer) { return layer->init(); });
}

SettingsAboutLayer::~SettingsAboutLayer() { engine::log("SettingsAboutLayer::~SettingsAboutLayer()"); }

engine::Node* SettingsAboutLayer::getBGNode() { return settingsframe::background(966); }

float SettingsAboutLayer::alertShadowOpacity() { return kShadowOpacity; }

bool SettingsAboutLayer::init() {
    if (!QLAlertBase::init()) return false;
    initTitle();
    initCloseButton();
    initBG();
    initContent();
    initButton(64, "TermOfUse", [this](engine::Ref*) { onClickTermsButton(); });
    initButton(706, "PrivacyPolicy", [this](engine::Ref*) { onClickPolicyButton(); });
    return true;
}

void SettingsAboutLayer::initTitle() {
    // The banner is kept because onTouchEnded needs it to tell inside from outside.
    m_titleBG = settingsframe::titleBanner(m_bgNode);
    settingsframe::titleLabel(m_bgNode, "AboutTheGame", 100);
}

void SettingsAboutLayer::initCloseButton() {
    settingsframe::closeButton(m_bgNode, m_menu, [this](engine::Ref*) { onClickCloseButton(); });
}

// Adds the inner panel, not the dialog's background, which getBGNode supplies. It hangs from its
// top edge at 830 and is 774 high, so it reaches down to 56 in design units.
void SettingsAboutLayer::initBG() {
    engine::NineSliceSprite* panel = engine::NineSliceSprite::createWithSpriteFrameName("common/bg3.png");
    if (!panel) return;
    panel->setContentSize(engine::Size(R(1266), R(774)));
    panel->setCascadeOpacityEnabled(true);
    place(m_container, panel, engine::Vec2(0.5f, 1.0f), engine::Vec2(m_container->getContentSize().width / 2.0f, R(830)));
}

// Extra space between lines in design units, which the caller scales with R. The two Chinese
// settings spread the lines by 30 and 10; every other language pulls them together by 10.
float SettingsAboutLayer::contentLineSpacing() {
    switch (quillo2d::QLLanguageManager::currentGameLanguage()) {
    case quillo2d::kQLLanguageSimpleChinese: return 30;
    case quillo2d::kQLLanguageTraditionalChinese: return 10;
    default: return -10;
    }
}

void SettingsAboutLayer::initContent() {
    engine::Label* content =
        hallkit::label(settingsframe::text("AboutContent"), languageFont(), 80, colored(kContentColor));
    if (!content) return;
    // A height of 0 lets the label grow with its text, while the width makes it wrap. 1180 inside
    // the 1266 panel leaves 43 on each side when both are centred.
    content->setDimensions(R(kContentWidth), 0.0f);
    content->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    content->setLineSpacing(R(contentLineSpacing()));
    engine::Size size = m_container->getContentSize();
    place(m_container, content, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(360)));
}

engine::Node* SettingsAboutLayer::createButtonSprite(const char* key) { return settingsframe::textButtonFace(key); }

// Anchored at the top left, so x is the button's left edge and R(366) its top. The face is built
// twice to give each button state its own node.
void SettingsAboutLayer::initButton(float x, const char* key, const engine::MenuItem::Callback& handler) {
    place(m_menu, button(createButtonSprite(key), createButtonSprite(key), handler), engine::Vec2(0.0f, 1.0f),
          engine::Vec2(R(x), R(366)));
}

void SettingsAboutLayer::onClickTermsButton() {
    SoundManager::playButtonEffect();
    quillo2d::QLAppHelper::openInAppUrl(hallSitePage("/TermsOfUse.html"));
}

void SettingsAboutLayer::onClickPolicyButton() {
    SoundManager::playButtonEffect();
    quillo2d::QLAppHelper::openInAppUrl(hallSitePage("/PrivacyPolicy.html"));
}

void SettingsAboutLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

// Shared by the close button, outside touches and keys. Requests made while the dialog is coming
// in or going out are ignored, so dismiss is not called again during the closing animation.
void SettingsAboutLayer::closeAction() {
    if (isShowing() || isDismissing()) return;
    dismiss();
}

void SettingsAboutLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (settingsframe::isOutside(touch, m_container, m_bgNode, m_titleBG)) closeAction();
}

void SettingsAboutLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// Reacts to the release of any key, without a click sound.
void SettingsAboutLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeAction(); }
