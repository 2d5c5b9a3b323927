/*
 * Builds the hall's text labels from reference sizes and a style. Both label functions return null
 * if the label cannot be created, so the result has to be checked before use.
 */
#include "hall/HallKit.h"

namespace hallkit {

// The cast drops the fraction: 33.9 units become 33.
int fontSize(float referenceSize) { return static_cast<int>(screenkit::R(referenceSize)); }

engine::Label* label(const std::string& text, const std::string& font, float referenceSize,
                     const screenkit::TextStyle& style) {
    engine::Label* label = engine::Label::createWithTTF(text, font, static_cast<float>(fontSize(referenceSize)));
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(style.color);
    // The shadow falls one unit straight down, without blur.
    if (style.shadow) label->enableShadow(style.shadowColor, engine::Size(0.0f, -1.0f), 0);
    if (style.outline) label->enableOutline(style.outlineColor, 1);
    label->setCascadeOpacityEnabled(true);
    return label;
}

engine::Label* shadowed(const std::string& text, const std::string& font, float referenceSize,
                        const engine::Color4B& color, const engine::Color4B& shadow, const engine::Size& offset) {
    engine::Label* result = hallkit::label(text, font, referenceSize, screenkit::colored(color));
    // Enabled after the label is built, because the plain colour style carries no offset for it.
    if (result) result->enableShadow(shadow, offset, 0);
    return result;
}

} // namespace hallkit
