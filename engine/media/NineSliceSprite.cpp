#include "engine/media/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/ContentScale.h"
#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

constexpr int kSlices = 3;

} // namespace

NineSliceSprite* NineSliceSprite::create() { return createAutoreleased<NineSliceSprite>(); }

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return engine::createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) {
        return sprite->initWithSpriteFrameName(name, capInsets);
    });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return engine::createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) {
        return sprite->initWithSpriteFrame(frame, capInsets);
    });
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return engine::createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) {
        return sprite->initWithFile(file, rect, capInsets);
    });
}

NineSliceSprite::NineSliceSprite() : m_hasPreferredSize(false), m_settingTextureRect(false) {}

bool NineSliceSprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    m_capInsets = capInsets;
    return Sprite::initWithSpriteFrameName(name);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    m_capInsets = capInsets;
    return Sprite::initWithSpriteFrame(frame);
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    m_capInsets = capInsets;
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Warning: nine-slice picture \"%s\" could not be loaded", file.c_str());
        return false;
    }
    Rect source = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    return Sprite::initWithTexture(texture, source, false);
}

void NineSliceSprite::setContentSize(const Size& size) {
    if (!m_settingTextureRect) m_hasPreferredSize = true;
    Sprite::setContentSize(size);
}

void NineSliceSprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // A new picture keeps the size the panel was given; until then the panel is the picture.
    const Size preferred = getContentSize();
    m_settingTextureRect = true;
    Sprite::setTextureRect(rect, rotated, untrimmedSize);
    m_settingTextureRect = false;
    if (m_hasPreferredSize) Sprite::setContentSize(preferred);
}

namespace {

// One axis of the panel: where each of the three slices comes from in the picture and where it
// goes in the panel, both measured from the picture's (panel's) low edge.
struct Slices {
    float srcLo[kSlices], srcHi[kSlices];
    float dstLo[kSlices], dstHi[kSlices];
};

// lowCap and highCap are the cap lengths at the low and high edge of an axis of the given
// picture length; texel is one pixel in points.
Slices sliceAxis(float lowCap, float highCap, float pictureLength, float panelLength, float texel) {
    Slices s{};
    const float low = std::clamp(lowCap, 0.0f, pictureLength);
    const float high = std::clamp(highCap, 0.0f, pictureLength - low);
    // Caps larger than the panel shrink in proportion, so the panel never turns inside out.
    const float capScale = low + high > panelLength && low + high > 0 ? panelLength / (low + high) : 1.0f;
    s.srcLo[0] = 0;
    s.srcHi[0] = low;
    s.srcLo[1] = low;
    s.srcHi[1] = pictureLength - high;
    s.srcLo[2] = pictureLength - high;
    s.srcHi[2] = pictureLength;
    s.dstLo[0] = 0;
    s.dstHi[0] = low * capScale;
    s.dstLo[1] = low * capScale;
    s.dstHi[1] = panelLength - high * capScale;
    s.dstLo[2] = panelLength - high * capScale;
    s.dstHi[2] = panelLength;
    // A centre of no length (insets such as (125, 125, 40, 0)) still has to fill a panel longer
    // than the caps: the pixel row at the seam stretches over it.
    if (s.srcHi[1] <= s.srcLo[1] && s.dstHi[1] > s.dstLo[1]) {
        const float seam = s.srcLo[1];
        s.srcLo[1] = std::clamp(seam - texel / 2, 0.0f, pictureLength);
        s.srcHi[1] = std::clamp(seam + texel / 2, 0.0f, pictureLength);
    }
    return s;
}

// Slice i of an axis cut to [heldLo, heldHi] of the picture: the source range shrinks to the part
// held and the panel range with it, in proportion. False when nothing of the slice is left.
bool cutToHeld(const Slices& s, int i, float heldLo, float heldHi, float* srcLo, float* srcHi, float* dstLo,
               float* dstHi) {
    const float srcLength = s.srcHi[i] - s.srcLo[i];
    const float dstLength = s.dstHi[i] - s.dstLo[i];
    if (srcLength <= 0 || dstLength <= 0) return false;
    *srcLo = std::max(s.srcLo[i], heldLo);
    *srcHi = std::min(s.srcHi[i], heldHi);
    if (*srcHi <= *srcLo) return false;
    *dstLo = s.dstLo[i] + (*srcLo - s.srcLo[i]) / srcLength * dstLength;
    *dstHi = s.dstLo[i] + (*srcHi - s.srcLo[i]) / srcLength * dstLength;
    return *dstHi > *dstLo;
}

} // namespace

void NineSliceSprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_texture || !renderer || m_untrimmedSize.width <= 0 || m_untrimmedSize.height <= 0) return;
    const Size& original = m_untrimmedSize;
    // Only the zero rectangle means "no insets given"; a rectangle with one side of zero length
    // keeps its caps on both axes.
    Rect insets = m_capInsets;
    if (insets.equals(Rect::ZERO)) {
        insets = Rect(original.width / kSlices, original.height / kSlices, original.width / kSlices,
                      original.height / kSlices);
    }
    const float texel = 1.0f / contentScaleFactor();
    const Size& size = getContentSize();
    // Insets are measured from the top; the slices run from the bottom.
    const float left = std::clamp(insets.origin.x, 0.0f, original.width);
    const float right = std::clamp(original.width - insets.getMaxX(), 0.0f, original.width - left);
    const float top = std::clamp(insets.origin.y, 0.0f, original.height);
    const float bottom = std::clamp(original.height - insets.getMaxY(), 0.0f, original.height - top);
    const Slices xs = sliceAxis(left, right, original.width, size.width, texel);
    const Slices ys = sliceAxis(bottom, top, original.height, size.height, texel);

    // A trimmed frame holds only part of the picture; what was trimmed away is transparent, so
    // each slice is cut to the part the frame holds (sampling beyond it would show the sheet's
    // neighbouring frames).
    const Rect held = drawnRect();
    for (int row = 0; row < kSlices; ++row) {
        float srcY0 = 0, srcY1 = 0, dstY0 = 0, dstY1 = 0;
        if (!cutToHeld(ys, row, held.getMinY(), held.getMaxY(), &srcY0, &srcY1, &dstY0, &dstY1)) continue;
        for (int col = 0; col < kSlices; ++col) {
            float srcX0 = 0, srcX1 = 0, dstX0 = 0, dstX1 = 0;
            if (!cutToHeld(xs, col, held.getMinX(), held.getMaxX(), &srcX0, &srcX1, &dstX0, &dstX1)) continue;
            queuePicturePart(renderer, transform, Rect(dstX0, dstY0, dstX1 - dstX0, dstY1 - dstY0),
                             srcX0 / original.width, srcY0 / original.height, srcX1 / original.width,
                             srcY1 / original.height);
        }
    }
}

} // namespace engine
