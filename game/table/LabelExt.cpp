/*
 * Builds a text label and passes each change of opacity on to its underline.
 */
#include "game/table/LabelExt.h"

#include "engine/media/DrawNode.h"

LabelExt* LabelExt::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                  const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                  engine::TextVAlignment vAlignment) {
    return engine::createInitialized<LabelExt>([&](LabelExt* label) {
        return label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

void LabelExt::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Label::updateDisplayedOpacity(parentOpacity);
    // The base class must run first, because the underline takes the opacity it has just worked
    // out. A label without an underline skips this.
    if (engine::DrawNode* underline = getUnderlineNode()) underline->updateDisplayedOpacity(getDisplayedOpacity());
}
