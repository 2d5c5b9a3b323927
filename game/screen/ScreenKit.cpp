/*
 * Turns reference distances, text styles and sprite frames into nodes that are ready to add to a
 * screen. Distances go through R, a style struct is filled by one of three builders and read by
 * label, and button shrinks the pressed image before it wraps both images in a menu item. label
 * and button hand back null when a node cannot be made and place accepts null, so a caller can
 * nest them without a check in between.
 */
#include "game/screen/ScreenKit.h"

#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLLocalizedString.h"
#include "framework/ui/QLResNumber.h"
#include "game/table/LanguageUtil.h"
#include "game/table/SpriteUtil.h"

namespace screenkit {

namespace {
constexpr float kPressedScale = 0.9f;
} // namespace

float R(float v) { return quillo2d::QLResNumber::createFloatValue(v, quillo2d::kQLResolution1620x2880); }

engine::Vec2 R(float x, float y) { return engine::Vec2(R(x), R(y)); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

TextStyle colored(const engine::Color4B& color) {
    TextStyle style;
    style.color = color;
    return style;
}

TextStyle withShadowAndOutline(const engine::Color4B& color, const engine::Color4B& shadow,
                               const engine::Color4B& outline) {
    TextStyle style;
    style.color = color;
    style.shadow = true;
    style.shadowColor = shadow;
    style.outline = true;
    style.outlineColor = outline;
    return style;
}

TextStyle outlined(const engine::Color4B& outline) {
    TextStyle style;
    style.outline = true;
    style.outlineColor = outline;
    return style;
}

engine::Label* label(const std::string& text, const std::string& font, float referenceSize, const TextStyle& style) {
    engine::Label* label = engine::Label::createWithTTF(text, font, R(referenceSize));
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(style.color);
    // The shadow offset and the outline width do not go through R, so both keep their size while
    // the letters scale with the screen.
    if (style.shadow) label->enableShadow(style.shadowColor, engine::Size(0.0f, -1.0f), 0);
    if (style.outline) label->enableOutline(style.outlineColor, 1);
    label->setCascadeOpacityEnabled(true);
    return label;
}

std::string localized(const std::string& key, const std::string& table) {
    quillo2d::QLString* text = quillo2d::QLLocalizedString::sharedInstance()->getLocalizedString(key, table);
    // A null result becomes an empty string, so callers can pass the text straight to label.
    return text ? text->getString() : std::string();
}

std::string languageFont() { return LanguageUtil::getTTFPath(); }

bool isChineseLayout() {
    quillo2d::QLLanguageType language = quillo2d::QLLanguageManager::sharedInstance()->currentGameLanguage();
    return language == quillo2d::kQLLanguageSimpleChinese || language == quillo2d::kQLLanguageTraditionalChinese;
}

void centreShrunk(engine::Node* selected, const engine::Size& normalSize) {
    selected->setScale(kPressedScale);
    // Half of the size lost by scaling goes to each side: a 200 by 100 image shrinks to 180 by 90
    // and moves by 10 and 5.
    selected->setPosition(engine::Vec2(normalSize.width * (1.0f - kPressedScale) / 2.0f,
                                       normalSize.height * (1.0f - kPressedScale) / 2.0f));
}

engine::MenuItemSprite* button(engine::Node* normal, engine::Node* selected,
                               const engine::MenuItem::Callback& callback) {
    if (!normal) return nullptr;
    if (selected) centreShrunk(selected, normal->getContentSize());
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, callback);
    if (!item) return nullptr;
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setCascadeOpacityEnabled(true);
    return item;
}

engine::MenuItemSprite* frameButton(const std::string& frame, const engine::MenuItem::Callback& callback) {
    // Two separate sprites are needed because button scales and moves the pressed one, and the
    // normal one must stay as it is.
    return button(SpriteUtil::createWithSpriteFrameName(frame), SpriteUtil::createWithSpriteFrameName(frame),
                  callback);
}

engine::Node* place(engine::Node* parent, engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& at,
                    int z) {
    if (!node) return nullptr;
    // This anchor replaces the centre anchor that label and button set. Without a parent the node
    // is positioned but not attached.
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    if (parent) parent->addChild(node, z);
    return node;
}

void runAfter(engine::Node* node, float delay, const std::function<void()>& function, int tag) {
    engine::Action* action = node->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(function)}));
    // The tag goes on the whole sequence, so stopping it by tag cancels the wait and the call
    // together. A negative tag leaves the action unmarked.
    if (tag >= 0 && action) action->setTag(tag);
}

} // namespace screenkit
