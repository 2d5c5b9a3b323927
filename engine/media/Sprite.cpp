/*
 * Every way of making a sprite ends in initWithTexture, which stores the texture, its rectangle
 * and the untrimmed size; frames then add their trim offset through setSpriteFrame. Drawing goes
 * from this state to one quad: drawnRect places the trimmed part in node space, draw turns it into
 * fractions of the untrimmed picture, and texCoordOfPicturePoint maps those fractions back into
 * the texture. Flips and stored rotation are worked out at draw time, so changing them needs no
 * other update.
 */
#include "engine/media/Sprite.h"

#include "engine/base/AssetRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/ContentScale.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) {
        return sprite->initWithFile(filename, rect);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) {
        return sprite->initWithTexture(texture);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) {
        return sprite->initWithTexture(texture, rect, rotated);
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) {
        return sprite->initWithSpriteFrame(frame);
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return engine::createInitialized<Sprite>([&](Sprite* sprite) {
        return sprite->initWithSpriteFrameName(name);
    });
}

Sprite::Sprite()
    : m_texture(nullptr), m_rectRotated(false), m_flippedX(false), m_flippedY(false),
      m_blend(BlendMode::PremultipliedAlpha) {}

// Gives back the reference that setTexture took.
Sprite::~Sprite() { safeRelease(m_texture); }

// An empty sprite has to use the three-argument overload, which accepts a null texture; the
// one-argument form fails on null.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        log("Warning: sprite with an empty file name");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

// Also resets flips and the trim offset, so a sprite initialised again carries nothing over. The
// rectangle's own size serves as the untrimmed size, meaning the picture counts as untrimmed until
// a frame says otherwise.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_flippedX = m_flippedY = false;
    m_unflippedOffset = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// The first call sets up the node with the bare rectangle; setSpriteFrame then replaces the offset
// and untrimmed size with the frame's own. Without that second step a trimmed frame would be sized
// and centred as if nothing had been cut off.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // The lookup is recorded whether or not it succeeds, so missing names are noted too.
    AssetRecord::record(AssetKind::Frame, name, frame != nullptr);
    if (!frame) {
        log("Warning: sprite frame \"%s\" not found", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    m_untrimmedSize = untrimmedSize;
    // A virtual call: a subclass that overrides setContentSize sees this size as well, and must
    // tell it apart from one set by its user.
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained first: the frame may be the cache's last reference to its texture.
    frame->retain();
    setTexture(frame->getTexture());
    // The offset is stored as the frame gives it; flips keep their setting across frames and are
    // applied in drawnRect.
    m_unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame->release();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    AssetRecord::record(AssetKind::Frame, name, frame != nullptr);
    if (!frame) {
        log("Warning: sprite frame \"%s\" not found", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Builds a new frame on each call, so its pointer never identifies the frame that was set; use
// isFrameDisplayed to compare.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!m_texture) return nullptr;
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, m_untrimmedSize);
}

// Compares texture, rectangle and offset by value, so a different frame object describing the same
// region also matches.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->getOffset() == m_unflippedOffset;
}

// The trimmed part is centred in the untrimmed box and then shifted by the offset, whose sign
// turns with a flip. For a 100x80 picture trimmed to 60x40 with offset (5, -10), the origin is (20
// + 5, 20 - 10) = (25, 10); flipped in x it is (15, 10).
Rect Sprite::drawnRect() const {
    const float x = (m_untrimmedSize.width - m_rect.size.width) / 2.0f + m_unflippedOffset.x * (m_flippedX ? -1 : 1);
    const float y = (m_untrimmedSize.height - m_rect.size.height) / 2.0f + m_unflippedOffset.y * (m_flippedY ? -1 : 1);
    return Rect(x, y, m_rect.size.width, m_rect.size.height);
}

// A stored-turned frame lies a quarter clockwise in the texture: the picture's top-left sits at
// the region's top-right, its bottom-left at the region's top-left.
Vec2 Sprite::texCoordOfPicturePoint(float fx, float fy) const {
    // Also keeps the divisions by the texture's pixel size below from running without a texture.
    if (!m_texture) return Vec2::ZERO;
    const float scale = contentScaleFactor();
    const float tw = float(m_texture->getPixelsWide());
    const float th = float(m_texture->getPixelsHigh());
    const Rect r = drawnRect();
    // From the untrimmed box into the trimmed rectangle.
    const float px = m_untrimmedSize.width > 0 ? (fx * m_untrimmedSize.width - r.getMinX()) / r.size.width : fx;
    // Values of 0 and 1 are the edges of the trimmed part. With a part starting at 25 and 60 wide
    // in a 100-wide picture, fx 0.25 gives 0 and fx 0.85 gives 1.
    const float py = m_untrimmedSize.height > 0 ? (fy * m_untrimmedSize.height - r.getMinY()) / r.size.height : fy;
    // drawnRect has already moved the part for a flip; mirroring here turns over the pixels inside
    // it. Both are needed for a trimmed frame to flip as a whole.
    const float gx = m_flippedX ? 1.0f - px : px;
    const float gy = m_flippedY ? 1.0f - py : py;
    // The rectangle's size is that of the upright picture, so a turned frame takes up its height
    // across the texture and its width down it. Points times the content scale give pixels: at
    // scale 2, x 10 in a 200-pixel-wide texture is 20 / 200 = 0.1.
    const float w = (m_rectRotated ? m_rect.size.height : m_rect.size.width) * scale / tw;
    const float h = (m_rectRotated ? m_rect.size.width : m_rect.size.height) * scale / th;
    const float left = m_rect.origin.x * scale / tw;
    const float top = m_rect.origin.y * scale / th;
    if (m_rectRotated) return Vec2(left + gy * w, top + gx * h);
    // Picture fractions rise from the bottom while texture coordinates run down from the top,
    // hence 1 - gy.
    return Vec2(left + gx * w, top + (1.0f - gy) * h);
}

void Sprite::queuePicturePart(Renderer* renderer, const AffineTransform& transform, const Rect& local, float fx0,
                              float fy0, float fx1, float fy1) const {
    QuadCommand quad;
    quad.texture = m_texture;
    // Corners go bottom-left, bottom-right, top-left, top-right, and the texture coordinates below
    // must keep the same order or the picture comes out twisted.
    quad.positions[0] = transform.apply(Vec2(local.getMinX(), local.getMinY()));
    quad.positions[1] = transform.apply(Vec2(local.getMaxX(), local.getMinY()));
    quad.positions[2] = transform.apply(Vec2(local.getMinX(), local.getMaxY()));
    quad.positions[3] = transform.apply(Vec2(local.getMaxX(), local.getMaxY()));
    quad.texCoords[0] = texCoordOfPicturePoint(fx0, fy0);
    quad.texCoords[1] = texCoordOfPicturePoint(fx1, fy0);
    quad.texCoords[2] = texCoordOfPicturePoint(fx0, fy1);
    quad.texCoords[3] = texCoordOfPicturePoint(fx1, fy1);
    quad.color = Color4B(m_displayedColor, m_displayedOpacity);
    quad.blend = m_blend;
    quad.globalZOrder = m_globalZOrder;
    renderer->addCommand(quad);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_texture || !renderer || m_rect.size.width <= 0.0f || m_rect.size.height <= 0.0f) return;
    const Rect r = drawnRect();
    // The fractions describe the same rectangle as r, so the mapping lands exactly on the edges of
    // the trimmed part. An untrimmed size of zero falls back to 0 and 1, which avoids dividing by
    // it.
    const float fx0 = m_untrimmedSize.width > 0 ? r.getMinX() / m_untrimmedSize.width : 0.0f;
    const float fx1 = m_untrimmedSize.width > 0 ? r.getMaxX() / m_untrimmedSize.width : 1.0f;
    const float fy0 = m_untrimmedSize.height > 0 ? r.getMinY() / m_untrimmedSize.height : 0.0f;
    const float fy1 = m_untrimmedSize.height > 0 ? r.getMaxY() / m_untrimmedSize.height : 1.0f;
    queuePicturePart(renderer, transform, r, fx0, fy0, fx1, fy1);
}

} // namespace engine
