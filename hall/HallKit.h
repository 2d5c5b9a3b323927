#pragma once
// What the hall's screens add to the game screen's layout vocabulary: text labels whose font
// size is the whole number of design units a reference size comes to, as the hall's fonts are
// given.
#include <string>

#include "engine/media/Label.h"
#include "game/screen/ScreenKit.h"

namespace hallkit {

// The whole design units of a reference font size.
int fontSize(float referenceSize);
// A TrueType label at the reference size, anchored at its centre; null when the font cannot be
// opened.
engine::Label* label(const std::string& text, const std::string& font, float referenceSize,
                     const screenkit::TextStyle& style = screenkit::TextStyle());
// A label with a shadow of its own offset and colour, and no outline.
engine::Label* shadowed(const std::string& text, const std::string& font, float referenceSize,
                        const engine::Color4B& color, const engine::Color4B& shadow, const engine::Size& offset);

} // namespace hallkit
