#pragma once
// A text label whose underline fades with it: the engine's label leaves its underline node at
// full opacity when a dialog around it fades.
#include <string>

#include "engine/media/Label.h"

class LabelExt : public engine::Label {
public:
    // Null when the font cannot be opened.
    static LabelExt* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const engine::Size& dimensions = engine::Size::ZERO,
                                   engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                   engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
};
