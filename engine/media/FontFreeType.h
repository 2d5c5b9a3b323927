#pragma once
// One TrueType face at one pixel size, read through the file utilities, with glyph coverage
// bitmaps (plain or stroked for outlines), kerning and line metrics. Faces are shared through
// a cache keyed by file and size. Code points the face lacks are taken from the CJK fallback
// face, so Chinese text renders whatever font a label names. Render thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Ref.h"

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;    // pen to the bitmap's left edge, pixels
    int top = 0;     // baseline to the bitmap's top edge, pixels (up is positive)
    int advance = 0; // pen advance, pixels
    std::vector<unsigned char> coverage; // width x height, row 0 at the top
};

class FontFreeType : public Ref {
public:
    // Shared face for the file (resolved through the search paths) at the size; null when the
    // file is missing or is no font.
    static FontFreeType* create(const std::string& fontFile, int pixelSize);
    // The face standing in for a system font name ("Arial" and any other name).
    static std::string systemFontPath(const std::string& fontName);
    static const char* fallbackFontPath();
    // Drops every shared face not held elsewhere.
    static void purgeCache();

    ~FontFreeType() override;

    int getPixelSize() const { return m_pixelSize; }
    int getAscender() const { return m_ascender; }
    int getDescender() const { return m_descender; } // negative below the baseline
    int getLineHeight() const { return m_lineHeight; }
    int getUnderlinePosition() const { return m_underlinePosition; } // below the baseline: negative
    int getUnderlineThickness() const { return m_underlineThickness; }

    bool hasGlyph(char32_t codePoint) const;
    // outlineSize > 0 strokes the glyph's outline that wide instead of filling it. False when
    // neither this face nor the fallback has the glyph.
    bool renderGlyph(char32_t codePoint, int outlineSize, GlyphBitmap* out);
    int getKerning(char32_t left, char32_t right) const;

private:
    FontFreeType();
    bool init(const std::string& fullPath, int pixelSize);
    FontFreeType* fallback();

    FT_Face m_face;
    // FreeType reads the face from this buffer; one buffer serves every size of a file.
    std::shared_ptr<const std::vector<unsigned char>> m_fontData;
    std::string m_fullPath;
    int m_pixelSize;
    int m_ascender;
    int m_descender;
    int m_lineHeight;
    int m_underlinePosition;
    int m_underlineThickness;
    FontFreeType* m_fallback; // retained once looked up
    bool m_fallbackLooked;
};

} // namespace engine
