/*
 * Builds sprite frames and keeps their geometry both in points and in pixels. The creation paths
 * meet in the five-argument createWithTexture, which hands its values to createAutoreleased.
 * Points are the master values: the pixel copies are derived from them with the content scale
 * factor read at that moment.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/media/ContentScale.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

Rect scaled(const Rect& r, float s) {
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

} // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                                    const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    // Pixels become points here and init turns them back into pixels: at a factor of 2, a
    // rectangle 100 pixels wide is passed on as 50 points and stored as 50 and 100.
    const float toPoints = 1.0f / contentScaleFactor();
    return createWithTexture(texture, scaled(rectInPixels, toPoints), rotated, offsetInPixels * toPoints,
                             originalSizeInPixels * toPoints);
}

SpriteFrame::SpriteFrame() : m_texture(nullptr), m_rotated(false) {}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    setTexture(texture);
    const float toPixels = contentScaleFactor();
    setRect(rect);
    m_rotated = rotated;
    m_offset = offset;
    m_offsetInPixels = offset * toPixels;
    m_originalSize = originalSize;
    m_originalSizeInPixels = originalSize * toPixels;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

// Both rectangles must change together, so go through here rather than assigning m_rect. A later
// change of the scale factor does not reach m_rectInPixels.
void SpriteFrame::setRect(const Rect& rect) {
    m_rect = rect;
    m_rectInPixels = scaled(rect, contentScaleFactor());
}

// The copy shares the texture and works out its pixel values anew from the points.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
}

} // namespace engine
