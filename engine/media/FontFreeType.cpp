/*
 * Opens font files with FreeType, shares one face per path and size, and turns code points into
 * coverage bitmaps. create resolves the path and asks the cache; on a miss init loads the file
 * bytes, which all sizes of that file share, and reads the metrics. renderGlyph draws from the
 * face itself or hands the code point to a fallback face of the same pixel size, looked up on
 * first need. Metrics leave here as whole pixels, rounded from FreeType's fixed point.
 */
#include "engine/media/FontFreeType.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Map.h"

namespace engine {

namespace {

constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFixedShift = 6; // FreeType's 26.6 fixed point
constexpr int kMaxPixelSize = 1024;

FT_Library library() {
    // Runs once; a failed start is remembered as null, and every later init then returns false.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("Warning: FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

StringMap<FontFreeType*>& faceCache() {
    // Allocated and never deleted, so the cache is not torn down during static destruction at
    // exit.
    static auto* cache = new StringMap<FontFreeType*>();
    return *cache;
}

std::shared_ptr<const std::vector<unsigned char>> fontData(const std::string& fullPath) {
    // Weak pointers let the bytes go with the last face using them, while a second size opened in
    // the meantime reuses the same buffer.
    static auto* buffers = new std::unordered_map<std::string, std::weak_ptr<const std::vector<unsigned char>>>();
    if (auto shared = (*buffers)[fullPath].lock()) return shared;
    auto data = std::make_shared<const std::vector<unsigned char>>(FileUtils::getInstance()->getDataFromFile(fullPath));
    (*buffers)[fullPath] = data;
    return data;
}

// Adds half a pixel (32) before the shift: 95 gives 127 >> 6 = 1, and 96, which is 1.5 pixels,
// gives 2. Exact halves round upwards, so -96 gives -1.
int fromFixed(FT_Pos value) { return static_cast<int>((value + (1 << (kFixedShift - 1))) >> kFixedShift); }

} // namespace

std::string FontFreeType::systemFontPath(const std::string& fontName) {
    // The game names only "Arial"; every system name stands for the one sans-serif face.
    (void)fontName;
    return kSystemFontPath;
}

const char* FontFreeType::fallbackFontPath() { return kCjkFallbackPath; }

FontFreeType* FontFreeType::create(const std::string& fontFile, int pixelSize) {
    // Sizes from 1 to 1024 are accepted; a refusal is recorded as a failed font as well as logged.
    if (fontFile.empty() || pixelSize <= 0 || pixelSize > kMaxPixelSize) {
        AssetRecord::record(AssetKind::Font, fontFile, false);
        log("Warning: font \"%s\" at size %d refused", fontFile.c_str(), pixelSize);
        return nullptr;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    AssetRecord::record(AssetKind::Font, fontFile, !fullPath.empty());
    if (fullPath.empty()) {
        log("Warning: font file \"%s\" not found", fontFile.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so two names that lead to one file share a face.
    std::string key = fullPath + "#" + std::to_string(pixelSize);
    if (FontFreeType* cached = faceCache().at(key)) return cached;
    FontFreeType* font = new (std::nothrow) FontFreeType();
    if (!font) return nullptr;
    if (!font->init(fullPath, pixelSize)) {
        delete font;
        return nullptr;
    }
    faceCache().insert(key, font);
    // Gives up the creation reference, leaving the cache as holder. The caller gets a borrowed
    // pointer and must retain it to keep it past a purge.
    font->release();
    return font;
}

void FontFreeType::purgeCache() {
    for (const std::string& key : faceCache().keys()) {
        FontFreeType* font = faceCache().at(key);
        // A count of 1 means that only the cache holds the face. One serving as another face's
        // fallback has a higher count and stays while that face holds it.
        if (font && font->getReferenceCount() == 1) faceCache().erase(key);
    }
}

FontFreeType::FontFreeType()
    : m_face(nullptr), m_pixelSize(0), m_ascender(0), m_descender(0), m_lineHeight(0), m_underlinePosition(0),
      m_underlineThickness(1), m_fallback(nullptr), m_fallbackLooked(false) {}

FontFreeType::~FontFreeType() {
    safeRelease(m_fallback);
    // The face must close before its bytes are freed; members are destroyed after this body, so
    // m_fontData is still alive here.
    if (m_face) FT_Done_Face(m_face);
}

bool FontFreeType::init(const std::string& fullPath, int pixelSize) {
    if (!library()) return false;
    m_fontData = fontData(fullPath);
    // FreeType does not copy the memory it is given, so m_fontData has to be kept for as long as
    // the face.
    if (m_fontData->empty() ||
        FT_New_Memory_Face(library(), m_fontData->data(), static_cast<FT_Long>(m_fontData->size()), 0, &m_face) != 0) {
        log("Warning: font file \"%s\" is not a font", fullPath.c_str());
        m_face = nullptr;
        return false;
    }
    if (FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0 || FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixelSize)) != 0) {
        log("Warning: font file \"%s\" has no Unicode map or size %d", fullPath.c_str(), pixelSize);
        // The face stays set here, and the destructor closes it when create deletes the object.
        return false;
    }
    m_fullPath = fullPath;
    m_pixelSize = pixelSize;
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    m_ascender = fromFixed(metrics.ascender);
    m_descender = fromFixed(metrics.descender);
    m_lineHeight = fromFixed(metrics.height);
    // Some faces give no line height; the descender is negative, so subtracting it yields the full
    // extent.
    if (m_lineHeight <= 0) m_lineHeight = m_ascender - m_descender;
    if (FT_IS_SCALABLE(m_face)) {
        // Underline values are in font units, and y_scale turns them into 26.6 pixels. With 2048
        // units per em at 32 pixels the scale is 1.0, so -200 stays -200 and rounds to -3 pixels.
        // Faces that do not scale keep position 0 and thickness 1.
        m_underlinePosition = fromFixed(FT_MulFix(m_face->underline_position, metrics.y_scale));
        m_underlineThickness = std::max(1, fromFixed(FT_MulFix(m_face->underline_thickness, metrics.y_scale)));
    }
    return true;
}

FontFreeType* FontFreeType::fallback() {
    if (!m_fallbackLooked) {
        // Set before the attempt, so a missing fallback file is tried once per face and not for
        // every absent character.
        m_fallbackLooked = true;
        // A face opened from the fallback path itself gets no fallback, which ends the chain.
        if (m_fullPath != kCjkFallbackPath) assignRetained(m_fallback, create(kCjkFallbackPath, m_pixelSize));
    }
    return m_fallback;
}

bool FontFreeType::hasGlyph(char32_t codePoint) const {
    return m_face && FT_Get_Char_Index(m_face, FT_ULong(codePoint)) != 0;
}

bool FontFreeType::renderGlyph(char32_t codePoint, int outlineSize, GlyphBitmap* out) {
    if (!out || !m_face) return false;
    FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(codePoint));
    if (index == 0) {
        FontFreeType* other = fallback();
        // The fallback is asked first whether it has the glyph; otherwise its missing-glyph box
        // would replace this face's own.
        if (other && other->hasGlyph(codePoint)) return other->renderGlyph(codePoint, outlineSize, out);
        // The face's own missing-glyph box keeps the text's width honest.
    }
    // Embedded bitmaps are skipped because the stroker below needs an outline.
    if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    FT_Glyph glyph = nullptr;
    // This is a separate copy owned here, so each way out from now on must free it.
    if (FT_Get_Glyph(m_face->glyph, &glyph) != 0) return false;
    // Taken before stroking, so outlined and plain text advance by the same amount.
    out->advance = fromFixed(m_face->glyph->advance.x);
    if (outlineSize > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            // The radius is in 26.6 units: an outline of 2 becomes 128.
            FT_Stroker_Set(stroker, FT_Fixed(outlineSize) << kFixedShift, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // Keeps the outside border only, so the result is the filled letter grown by the
            // radius on each side: a shape 10 pixels wide becomes about 14. The last argument
            // frees the unstroked glyph and puts the new one in its place.
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }
    // On success the outline is freed and glyph points to the bitmap; on failure it is still the
    // outline, which is freed below.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out->width = static_cast<int>(bitmap.width);
    out->height = static_cast<int>(bitmap.rows);
    out->left = bitmapGlyph->left;
    out->top = bitmapGlyph->top;
    // A space has no pixels: width and height are 0, coverage is empty, and the call still
    // succeeds with its advance.
    out->coverage.assign(size_t(out->width) * out->height, 0);
    for (int y = 0; y < out->height; ++y) {
        // Rows in FreeType's buffer are pitch bytes apart, which can exceed the width, so they are
        // copied one by one into tightly packed coverage.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        std::copy(row, row + out->width, out->coverage.begin() + size_t(y) * out->width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

int FontFreeType::getKerning(char32_t left, char32_t right) const {
    if (!m_face || !FT_HAS_KERNING(m_face)) return 0;
    FT_UInt l = FT_Get_Char_Index(m_face, FT_ULong(left));
    FT_UInt r = FT_Get_Char_Index(m_face, FT_ULong(right));
    // A character this face lacks is drawn by the fallback or as a box, so the pair gets no
    // kerning.
    if (l == 0 || r == 0) return 0;
    FT_Vector delta;
    if (FT_Get_Kerning(m_face, l, r, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return fromFixed(delta.x);
}

} // namespace engine
