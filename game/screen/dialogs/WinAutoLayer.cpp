/*
 * Builds a two-button question on top of the alert base and reports the answer through one of two
 * optional callbacks. init lets the base set itself up first, then adds the title to m_container
 * and the buttons to m_menu. Each button plays its sound, runs its callback and dismisses the
 * dialog, in that order; closeAction dismisses it with no answer given.
 */
#include "game/screen/dialogs/WinAutoLayer.h"

#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "framework/ui/QLLanguageManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/WinAutoLayer/WinAutoLayer.plist";
const char* const kBackground = "GameLayer/Webp/LOSE_BG2.webp";
constexpr float kShadowOpacity = 0.4f;
constexpr float kTitleSize = 110;
const engine::Color4B kTitleOutline(9, 52, 91, 255);
const engine::Color4B kNoShadow(26, 108, 4, 128);
const engine::Color4B kNoOutline(55, 122, 18, 255);
const engine::Color4B kYesShadow(108, 36, 4, 128);
const engine::Color4B kYesOutline(206, 71, 26, 255);
} // namespace

WinAutoLayer* WinAutoLayer::create() {
    return engine::createInitialized<WinAutoLayer>([](WinAutoLayer* layer) { return layer->init(); });
}

WinAutoLayer::~WinAutoLayer() { engine::log("WinAutoLayer::~WinAutoLayer()"); }

engine::Node* WinAutoLayer::getBGNode() {
    engine::Sprite* bg = engine::Sprite::create(kBackground);
    if (!bg) return nullptr;
    // Only the width is stretched to the window; the height stays as in the image. The check
    // avoids dividing by zero.
    float width = bg->getContentSize().width;
    if (width > 0.0f) bg->setScaleX(winSize().width / width);
    return bg;
}

// The negative y moves the alert down, since y grows upwards here.
engine::Vec2 WinAutoLayer::alertOffset() { return engine::Vec2(0.0f, -R(94)); }

float WinAutoLayer::alertShadowOpacity() { return kShadowOpacity; }

bool WinAutoLayer::init() {
    // The title and button steps use m_container and m_menu, so they must not run when the base
    // init fails.
    if (!QLAlertBase::init()) return false;
    initTitle();
    initButton(430, "common/button2_1.png", "No", [this](engine::Ref*) { onClickCancelButton(); });
    initButton(1178, "common/button2_2.png", "Yes", [this](engine::Ref*) { onClickConfirmButton(); });
    return true;
}

void WinAutoLayer::initTitle() {
    engine::Size size = m_container->getContentSize();
    std::string font = languageFont();
    TextStyle style = outlined(kTitleOutline);
    std::string autoText = localized("Auto", kTable);
    std::string completeText = localized("Complete", kTable);
    bool english = quillo2d::QLLanguageManager::sharedInstance()->currentGameLanguage() == quillo2d::kQLLanguageEnglish;
    // English gets two separate lines, while other languages get both texts joined on one line
    // with nothing between them.
    if (english) {
        engine::Label* first = label(autoText, font, kTitleSize, style);
        place(m_container, first, engine::Vec2(0.5f, 1.0f), engine::Vec2(size.width / 2.0f, size.height - R(140)));
        float firstHeight = first ? first->getContentSize().height : 0.0f;
        engine::Label* second = label(completeText, font, kTitleSize, style);
        place(m_container, second, engine::Vec2(0.5f, 1.0f),
              engine::Vec2(size.width / 2.0f, size.height - R(140) - firstHeight + R(20)));
    } else {
        engine::Label* title = label(autoText + completeText, font, kTitleSize, style);
        place(m_container, title, engine::Vec2(0.5f, 1.0f), engine::Vec2(size.width / 2.0f, size.height - R(200)));
    }
}

void WinAutoLayer::initButton(float x, const std::string& frame, const std::string& key,
                              const engine::MenuItem::Callback& callback) {
    // The normal and the pressed state need a sprite each, because a node can have only one
    // parent; both look the same.
    engine::MenuItemSprite* item = button(createButtonSprite(frame, key), createButtonSprite(frame, key), callback);
    place(m_menu, item, engine::Vec2(0.5f, 0.5f), R(x, 110));
}

engine::Node* WinAutoLayer::createButtonSprite(const std::string& frame, const std::string& key) {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName(frame);
    // Lets the label added below fade together with the button.
    sprite->setCascadeOpacityEnabled(true);
    engine::Size size = sprite->getContentSize();
    // The key does two jobs: it looks up the text and picks the colours. Anything but exactly "No"
    // gets the Yes colours, so a renamed key must be changed here too.
    bool no = key == "No";
    TextStyle style = withShadowAndOutline(engine::Color4B(255, 255, 255, 255), no ? kNoShadow : kYesShadow,
                                           no ? kNoOutline : kYesOutline);
    place(sprite, label(localized(key, kTable), languageFont(), 80, style), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
    return sprite;
}

void WinAutoLayer::onClickCancelButton() {
    SoundManager::playButtonEffect();
    // An unset callback is skipped and the dialog still closes. When it is set, it runs before
    // dismiss, so the dialog is still up during the call.
    if (cancelCallback) cancelCallback();
    dismiss();
}

void WinAutoLayer::onClickConfirmButton() {
    SoundManager::playButtonEffect();
    if (confirmCallback) confirmCallback();
    dismiss();
}

void WinAutoLayer::closeAction() { dismiss(); }

// The empty body keeps the base handler from running on a key release; onTouchEnded does the same
// for touches.
void WinAutoLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}

void WinAutoLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
