#pragma once
// Lays text out in lines (breaking at the label's width, between words, or anywhere in CJK
// text) and paints it into one premultiplied RGBA picture: the shadow, then the outline, then
// the fill. The picture reaches past the content box by a margin on each side, so that shadows
// and outlines are not cut; the label draws it that far outside its box.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Color.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;     // a font file, or the path a system font name stands for
    float fontSize = 12.0f;   // points
    Size dimensions;          // points; a width of 0 never breaks, a height of 0 fits the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float lineSpacing = 0.0f; // points added between lines; may be negative
    Color4B textColor = Color4B(255, 255, 255, 255);
    bool shadow = false;
    Color4B shadowColor = Color4B(0, 0, 0, 255);
    Size shadowOffset;        // points, y up
    int shadowBlur = 0;
    bool outline = false;
    Color4B outlineColor = Color4B(0, 0, 0, 255);
    int outlineSize = 0;      // points
};

// One laid-out line in the label's box (points, origin bottom left).
struct TextLine {
    float x = 0.0f;
    float width = 0.0f;
    float baseline = 0.0f;
};

struct RenderedText {
    std::vector<unsigned char> pixels; // premultiplied RGBA, row 0 at the top
    int pixelsWide = 0;
    int pixelsHigh = 0;
    float margin = 0.0f;               // points the picture reaches past the box on each side
    Size contentSize;                  // points
    std::vector<TextLine> lines;
    float underlineThickness = 1.0f;   // points
    float underlineOffset = 0.0f;      // points below the baseline (negative)
};

class TextRenderer {
public:
    // False (and a log line) when the font cannot be opened. An empty text gives an empty
    // picture with the box of the dimensions.
    static bool render(const std::u32string& text, const TextStyle& style, float contentScale, RenderedText* out);
};

} // namespace engine
