/*
 * Turns a string and a style into a picture in three stages: break the text into lines, measure
 * them to size the box, then collect glyph coverage in one-byte layers and colour those into the
 * output. Layout serves the first two stages and the drawing, so all of them use the same glyphs
 * and advances. Lengths are converted from points to whole pixels on entry, and the results for
 * the label are divided by the scale again on the way out.
 */
#include "engine/media/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/media/FontFreeType.h"

namespace engine {

namespace {

constexpr int kChannels = 4;
constexpr int kFull = 255;
// Pictures beyond this side are cut there rather than allocated.
constexpr int kMaxTextSide = 8192;

// What the font gave for one character. The stroke stays empty when there is no outline, and when
// valid is false the character is neither drawn nor given an advance.
struct Glyph {
    GlyphBitmap fill;
    GlyphBitmap stroke;
    bool valid = false;
};

bool isBreakableAnywhere(char32_t c) {
    // CJK ideographs, kana, hangul and full-width forms: a line may break before any of them.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Caches glyphs by character for one render call. It holds the font without a reference of its
// own, so the caller must keep the font alive as long as the layout is used.
class Layout {
public:
    Layout(FontFreeType* font, int outline) : m_font(font), m_outline(outline) {}

    Glyph& glyph(char32_t c) {
        auto it = m_glyphs.find(c);
        if (it != m_glyphs.end()) return it->second;
        // The entry is made before rendering, so a character the font cannot render is remembered
        // as invalid and not tried again. References into an unordered_map survive later
        // insertions.
        Glyph& g = m_glyphs[c];
        g.valid = m_font->renderGlyph(c, 0, &g.fill);
        if (g.valid && m_outline > 0) m_font->renderGlyph(c, m_outline, &g.stroke);
        return g;
    }

    // Kerning towards the next character is counted on the left one, and the last character of a
    // line has none. The width of two joined strings can therefore differ from the sum of their
    // widths.
    int advance(const std::u32string& line, size_t i) {
        Glyph& g = glyph(line[i]);
        int a = g.valid ? g.fill.advance : 0;
        if (i + 1 < line.size()) a += m_font->getKerning(line[i], line[i + 1]);
        return a;
    }

    int width(const std::u32string& line) {
        int w = 0;
        for (size_t i = 0; i < line.size(); ++i) w += advance(line, i);
        return w;
    }

    // Greedy breaking: words stay whole unless a word alone is wider than the line.
    void breakParagraph(const std::u32string& paragraph, int maxWidth, std::vector<std::u32string>* lines) {
        if (maxWidth <= 0) {
            lines->push_back(paragraph);
            return;
        }
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            // A token is one character that may break anywhere, a run of spaces, or a run of other
            // characters: "ab  cd" splits into "ab", the two spaces and "cd".
            size_t end = i + 1;
            if (!isBreakableAnywhere(paragraph[i])) {
                bool space = isSpace(paragraph[i]);
                while (end < paragraph.size() && !isBreakableAnywhere(paragraph[end]) &&
                       isSpace(paragraph[end]) == space)
                    ++end;
            }
            std::u32string token = paragraph.substr(i, end - i);
            i = end;
            // The joined string is measured as a whole because of kerning. Ignoring kerning, with
            // a limit of 100, a line of 60 takes a token of 30, and a further one of 20 would make
            // 110 and has to break.
            if (width(line + token) <= maxWidth) {
                line += token;
                continue;
            }
            if (isSpace(token[0])) {
                // Spaces at a break are dropped.
                if (!line.empty()) lines->push_back(line);
                line.clear();
                continue;
            }
            if (!line.empty()) {
                lines->push_back(trimRight(line));
                line.clear();
            }
            // The token starts on an empty line and is split only where it overflows. The test for
            // an empty line lets a single character wider than the limit stand alone instead of
            // pushing empty lines. The rest stays in the line, so the next token may join it.
            for (char32_t c : token) {
                if (!line.empty() && width(line + c) > maxWidth) {
                    lines->push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        // Pushed even when empty, so a blank paragraph between two newlines still takes up a line.
        lines->push_back(trimRight(line));
    }

private:
    static std::u32string trimRight(std::u32string s) {
        while (!s.empty() && isSpace(s.back())) s.pop_back();
        return s;
    }

    FontFreeType* m_font;
    int m_outline;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

// The bitmap's top counts upwards from the baseline: with the baseline at row 20 and a top of 15,
// drawing starts at row 5. Pixels outside the layer are skipped one by one, so glyphs may hang
// over any edge.
void stamp(const GlyphBitmap& bitmap, int originX, int baselineY, int width, int height, std::vector<unsigned char>* layer) {
    for (int y = 0; y < bitmap.height; ++y) {
        int py = baselineY - bitmap.top + y;
        if (py < 0 || py >= height) continue;
        for (int x = 0; x < bitmap.width; ++x) {
            int px = originX + bitmap.left + x;
            if (px < 0 || px >= width) continue;
            unsigned char& dst = (*layer)[size_t(py) * width + px];
            // Taking the larger coverage instead of the sum keeps overlapping neighbours from
            // overflowing the byte.
            dst = std::max(dst, bitmap.coverage[size_t(y) * bitmap.width + x]);
        }
    }
}

// Averages along rows into a second buffer, then along columns back into the layer; without that
// buffer, pixels already blurred would feed their neighbours. A radius of 2 averages 5 samples,
// and at the borders the edge pixel is repeated to keep that number.
void boxBlur(std::vector<unsigned char>* layer, int width, int height, int radius) {
    if (radius <= 0) return;
    std::vector<unsigned char> tmp(layer->size());
    const int span = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                int sx = std::clamp(x + k, 0, width - 1);
                sum += (*layer)[size_t(y) * width + sx];
            }
            tmp[size_t(y) * width + x] = static_cast<unsigned char>(sum / span);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                int sy = std::clamp(y + k, 0, height - 1);
                sum += tmp[size_t(sy) * width + x];
            }
            (*layer)[size_t(y) * width + x] = static_cast<unsigned char>(sum / span);
        }
    }
}

// Premultiplied "over" of a coverage-weighted colour onto the pixel.
void paint(unsigned char* px, const Color4B& color, unsigned coverage) {
    if (coverage == 0 || color.a == 0) return;
    // The colour's alpha scaled by coverage weighs both sides. An opaque red of 200 at coverage
    // 128 on an empty pixel gives a = 128, red 200 * 128 / 255 = 100 and alpha 128. The weights
    // add up to 255, so no channel can overflow.
    unsigned a = color.a * coverage / kFull;
    unsigned inverse = kFull - a;
    px[0] = static_cast<unsigned char>((color.r * a + px[0] * inverse) / kFull);
    px[1] = static_cast<unsigned char>((color.g * a + px[1] * inverse) / kFull);
    px[2] = static_cast<unsigned char>((color.b * a + px[2] * inverse) / kFull);
    px[3] = static_cast<unsigned char>(a + px[3] * inverse / kFull);
}

} // namespace

bool TextRenderer::render(const std::u32string& text, const TextStyle& style, float contentScale, RenderedText* out) {
    if (!out) return false;
    const float scale = contentScale > 0.0f ? contentScale : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    FontFreeType* font = FontFreeType::create(style.fontFile, pixelSize);
    if (!font) return false;
    // The reference is held until the last glyph is drawn. A return added between here and the
    // release at the end must release the font too.
    font->retain();

    const int outline = style.outline ? std::max(0, static_cast<int>(std::lround(style.outlineSize * scale))) : 0;
    Layout layout(font, outline);
    std::vector<std::u32string> lines;
    // The outline takes room on both sides: 100 points at scale 2 with an outline of 3 pixels
    // leave 200 - 6 = 194. The minimum of 1 matters because breakParagraph takes 0 as no limit.
    const int maxWidth = style.dimensions.width > 0.0f
                             ? std::max(1, static_cast<int>(std::floor(style.dimensions.width * scale)) - 2 * outline)
                             : 0;
    // Each newline ends a paragraph, so a text ending in one gets an empty last line. An empty
    // text is kept out, as it would otherwise count as one line.
    if (!text.empty()) {
        size_t start = 0;
        for (;;) {
            size_t end = text.find(U'\n', start);
            layout.breakParagraph(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start),
                                  maxWidth, &lines);
            if (end == std::u32string::npos) break;
            start = end + 1;
        }
    }

    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines) {
        widths.push_back(layout.width(line));
        widest = std::max(widest, widths.back());
    }
    const int lineHeight = font->getLineHeight();
    const int step = lineHeight + static_cast<int>(std::lround(style.lineSpacing * scale));
    const int count = static_cast<int>(lines.size());
    // Overlapping lines (a large negative spacing) never make the block shorter than one line.
    const int textHeight = count == 0 ? 0 : std::max(lineHeight, lineHeight + (count - 1) * step);

    // A given width is used even if the text is narrower or wider; otherwise the widest line plus
    // the outline sets it. The height works the same way.
    int boxW = style.dimensions.width > 0.0f ? static_cast<int>(std::ceil(style.dimensions.width * scale))
                                             : (count ? widest + 2 * outline : 0);
    int boxH = style.dimensions.height > 0.0f ? static_cast<int>(std::ceil(style.dimensions.height * scale))
                                              : (count ? textHeight + 2 * outline : 0);
    boxW = std::min(boxW, kMaxTextSide);
    boxH = std::min(boxH, kMaxTextSide);

    const int shadowX = style.shadow ? static_cast<int>(std::lround(style.shadowOffset.width * scale)) : 0;
    const int shadowY = style.shadow ? static_cast<int>(std::lround(style.shadowOffset.height * scale)) : 0;
    const int blur = style.shadow ? std::max(0, style.shadowBlur) : 0;
    // One margin serves all four sides, so it takes the larger shadow offset: an outline of 2, an
    // offset of 3 and -5 and a blur of 4 give 2 + 5 + 4 = 11, and a box 100 wide becomes a picture
    // of 122.
    const int margin = outline + std::max(std::abs(shadowX), std::abs(shadowY)) + blur;
    const int w = boxW + 2 * margin;
    const int h = boxH + 2 * margin;

    out->pixels.assign(size_t(w) * h * kChannels, 0);
    out->pixelsWide = w;
    out->pixelsHigh = h;
    out->margin = margin / scale;
    out->contentSize = Size(boxW / scale, boxH / scale);
    out->lines.clear();
    out->underlineThickness = font->getUnderlineThickness() / scale;
    out->underlineOffset = font->getUnderlinePosition() / scale;

    // Rows here count down from the top of the box; the margin is added only when stamping.
    // Centred text of 120 in a box of 100 starts at -10 and so overhangs both ends equally.
    int top = outline;
    if (style.vAlignment == TextVAlignment::CENTER) top = (boxH - textHeight) / 2;
    else if (style.vAlignment == TextVAlignment::BOTTOM) top = boxH - textHeight - outline;

    std::vector<unsigned char> fill(size_t(w) * h, 0);
    std::vector<unsigned char> stroke(outline > 0 ? size_t(w) * h : 0, 0);
    for (int i = 0; i < count; ++i) {
        int x = outline;
        if (style.hAlignment == TextHAlignment::CENTER) x = (boxW - widths[i]) / 2;
        else if (style.hAlignment == TextHAlignment::RIGHT) x = boxW - widths[i] - outline;
        const int baseline = top + i * step + font->getAscender();
        // Flips the baseline to count from the bottom: row 30 in a box of 100 is 70 pixels up, or
        // 35 points at scale 2.
        out->lines.push_back(TextLine{x / scale, widths[i] / scale, (boxH - baseline) / scale});
        int pen = x;
        for (size_t k = 0; k < lines[i].size(); ++k) {
            Glyph& g = layout.glyph(lines[i][k]);
            if (g.valid) {
                stamp(g.fill, margin + pen, margin + baseline, w, h, &fill);
                if (outline > 0) stamp(g.stroke, margin + pen, margin + baseline, w, h, &stroke);
            }
            pen += layout.advance(lines[i], k);
        }
    }

    if (style.shadow) {
        std::vector<unsigned char> shadow(size_t(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            int sy = y + shadowY; // the picture's rows run downwards, the offset upwards
            if (sy < 0 || sy >= h) continue;
            for (int x = 0; x < w; ++x) {
                int sx = x - shadowX;
                if (sx < 0 || sx >= w) continue;
                size_t from = size_t(sy) * w + sx;
                // The shadow is cast by fill and outline together. Pixels whose source lies
                // outside the picture keep zero.
                shadow[size_t(y) * w + x] = std::max(fill[from], outline > 0 ? stroke[from] : (unsigned char)0);
            }
        }
        boxBlur(&shadow, w, h, blur);
        for (size_t p = 0; p < shadow.size(); ++p) paint(&out->pixels[p * kChannels], style.shadowColor, shadow[p]);
    }
    if (outline > 0) {
        for (size_t p = 0; p < stroke.size(); ++p) paint(&out->pixels[p * kChannels], style.outlineColor, stroke[p]);
    }
    for (size_t p = 0; p < fill.size(); ++p) paint(&out->pixels[p * kChannels], style.textColor, fill[p]);

    font->release();
    return true;
}

} // namespace engine
