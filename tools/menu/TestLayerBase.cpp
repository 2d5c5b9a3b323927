/*
 * Sets up what the developer screens share and offers static helpers for texts, sizes and scene
 * changes. init() creates the background, safe-area strips, back item and information labels, then
 * calls the virtual reload() to fill in the texts. A derived screen calls this init() first and
 * adds its own nodes afterwards, so its reload() override already runs once before those nodes
 * exist. The back item and a key release both end in the virtual backAction().
 */
#include "tools/menu/TestLayerBase.h"

#include <cstdio>

#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLLocalizedString.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"

const char* const TestLayerBase::kFontName = "Arial";
const char* const TestLayerBase::kTextTable = "Text/SplashLayer/SplashLayer.plist";

using namespace quillo2d;

namespace {
const char* const kLanguageTable = "Text/Language/Language.plist";
constexpr QLResolutionType kLayoutType = kQLResolution480x854;
const engine::Color4B kBackgroundColor(240, 82, 47, 150);
const engine::Color4B kSafeColor(0, 255, 0, 150);
constexpr float kBackFontSize = 25.0f;
constexpr float kBackY = 80.0f;
constexpr float kFitFontSize = 14.0f;
} // namespace

std::string TestLayerBase::text(const std::string& key) {
    quillo2d::QLString* value = quillo2d::QLLocalizedString::sharedInstance()->getLocalizedString(key, kTextTable);
    // A missing entry is treated like an empty one, so the caller gets a visible text for any
    // non-empty key.
    if (!value || value->getString().empty()) return key;
    return value->getString();
}

// The language code is the key into a table of its own, and it is also the text shown when that
// table has no name for it.
std::string TestLayerBase::languageName(int language) {
    std::string code = quillo2d::QLLanguageManager::getLanguageCode(static_cast<quillo2d::QLLanguageType>(language));
    quillo2d::QLString* value = quillo2d::QLLocalizedString::sharedInstance()->getLocalizedString(code, kLanguageTable);
    if (!value || value->getString().empty()) return code;
    return value->getString();
}

float TestLayerBase::resValue(float value) {
    quillo2d::QLResNumber* number = quillo2d::QLResNumber::create(value, kLayoutType);
    return number ? number->floatValue() : value;
}

// The pattern must hold exactly two %d, as both sizes are cut to int before printing: 1125 and
// 2436 with "%dx%d" give "1125x2436". Longer results are truncated to fit the buffer.
std::string TestLayerBase::sizeText(const char* pattern, float width, float height) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(width), static_cast<int>(height));
    return text;
}

void TestLayerBase::replaceScene(engine::Scene* scene) {
    // A null scene leaves the current one running.
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, scene));
}

bool TestLayerBase::init() {
    if (!engine::Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    m_background = engine::LayerColor::create(kBackgroundColor, win.width, win.height);
    addChild(m_background, -2);

    float bottom = QLResolutionManager::getSafeBottomEdge();
    float top = QLResolutionManager::getSafeTopEdge();
    float left = QLResolutionManager::getSafeLeftEdge();
    float right = QLResolutionManager::getSafeRightEdge();
    // The side strips cover only the height between the bottom and top strips, so the translucent
    // colours do not overlap in the corners. A height of 854 with insets of 40 and 30 leaves 784.
    float middle = win.height - top - bottom;
    struct Strip { float x, y, width, height, inset; } strips[4] = {
        {0.0f, 0.0f, win.width, bottom, bottom},
        {0.0f, win.height - top, win.width, top, top},
        {0.0f, bottom, left, middle, left},
        {win.width - right, bottom, right, middle, right},
    };
    for (int i = 0; i < 4; ++i) {
        m_safeMarkers[i] = engine::LayerColor::create(kSafeColor, strips[i].width, strips[i].height);
        m_safeMarkers[i]->setPosition(engine::Vec2(strips[i].x, strips[i].y));
        // A strip without an inset is hidden but still created, so the array has an entry for each
        // edge.
        m_safeMarkers[i]->setVisible(strips[i].inset > 0.0f);
        addChild(m_safeMarkers[i], -1);
    }

    m_backItem = engine::MenuItemLabel::create(
        engine::Label::createWithSystemFont(text("Back"), kFontName, resValue(kBackFontSize)),
        [this](engine::Ref* sender) { backAction(sender); });
    m_backItem->setPosition(engine::Vec2(win.width / 2.0f, resValue(kBackY)));
    m_menu = engine::Menu::create({m_backItem});
    // With the menu at the origin, the positions of its items can be given directly in the layer's
    // coordinates.
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu);

    float y = 0.0f;
    for (int i = 0; i < 4; ++i) {
        m_fitInfo[i] = engine::Label::createWithSystemFont("", kFontName, resValue(kFitFontSize));
        // Anchored at the lower right corner, so a position of x = win.width keeps the whole text
        // inside the right edge.
        m_fitInfo[i]->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        addChild(m_fitInfo[i]);
    }
    // The texts must be set before the labels are stacked, because each label's height decides
    // where the next one starts. With heights of 17 the labels sit at 0, 17, 34 and 51, the first
    // one lowest.
    reload();
    for (int i = 0; i < 4; ++i) {
        m_fitInfo[i]->setPosition(engine::Vec2(win.width, y));
        y += m_fitInfo[i]->getContentSize().height;
    }
    setKeyboardEnabled(true);
    return true;
}

// Does nothing by default; a screen that can be left overrides it.
void TestLayerBase::backAction(engine::Ref*) {}

// Needs the back item and the four labels to exist. An override must cope with being called from
// the base's init(), before its own members are built.
void TestLayerBase::reload() {
    m_backItem->setString(text("Back"));
    QLResolutionManager* resolution = QLResolutionManager::sharedInstance();
    engine::Size frame = resolution->getSystemFrameSize();
    std::string lines[4] = {
        text("SystemLanguage") + ": " + languageName(quillo2d::QLLanguageManager::systemLanguage()),
        text("GameLanguage") + ": " + languageName(quillo2d::QLLanguageManager::currentGameLanguage()),
        text("FitResolution") + ": " + QLResolution::getDescription(resolution->getResolutionType()) + "(" +
            QLResolution::getDescription(resolution->getFitResolutionType()) + ")",
        text("SystemResolution") + ": " + sizeText("%dx%d", frame.width, frame.height),
    };
    for (int i = 0; i < 4; ++i) m_fitInfo[i]->setString(lines[i]);
}

// Changes only the visibility; a later reload() still updates the texts but does not show the
// labels again.
void TestLayerBase::hiddenFitInfo() {
    for (engine::Label* label : m_fitInfo) label->setVisible(false);
}

void TestLayerBase::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// The sender is null here, so an override of backAction() must not rely on it.
void TestLayerBase::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { backAction(nullptr); }
