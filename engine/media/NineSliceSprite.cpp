#include "engine/media/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/CreateHelper.h"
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
    return createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) { return sprite->initWithSpriteFrameName(name, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) { return sprite->initWithSpriteFrame(frame, capInsets); });
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createInitialized<NineSliceSprite>([&](NineSliceSprite* sprite) { return sprite->initWithFile(file, rect, capInsets); });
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

void NineSliceSprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_texture || !renderer || m_untrimmedSize.width <= 0 || m_untrimmedSize.height <= 0) return;
    const Size& original = m_untrimmedSize;
    Rect insets = m_capInsets;
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = Rect(original.width / kSlices, original.height / kSlices, original.width / kSlices,
                      original.height / kSlices);
    }
    // Picture-space edges (y up) of the three columns and rows.
    const float left = std::clamp(insets.origin.x, 0.0f, original.width);
    const float right = std::clamp(original.width - insets.getMaxX(), 0.0f, original.width - left);
    const float top = std::clamp(insets.origin.y, 0.0f, original.height);
    const float bottom = std::clamp(original.height - insets.getMaxY(), 0.0f, original.height - top);
    const float srcX[4] = {0, left, original.width - right, original.width};
    const float srcY[4] = {0, bottom, original.height - top, original.height};

    // Caps larger than the panel shrink in proportion, so the panel never turns inside out.
    const Size& size = getContentSize();
    const float capScaleX = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    const float capScaleY = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    const float dstX[4] = {0, left * capScaleX, size.width - right * capScaleX, size.width};
    const float dstY[4] = {0, bottom * capScaleY, size.height - top * capScaleY, size.height};

    for (int row = 0; row < kSlices; ++row) {
        for (int col = 0; col < kSlices; ++col) {
            if (dstX[col + 1] - dstX[col] <= 0 || dstY[row + 1] - dstY[row] <= 0) continue;
            if (srcX[col + 1] - srcX[col] <= 0 || srcY[row + 1] - srcY[row] <= 0) continue;
            queuePicturePart(renderer, transform,
                             Rect(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]),
                             srcX[col] / original.width, srcY[row] / original.height, srcX[col + 1] / original.width,
                             srcY[row + 1] / original.height);
        }
    }
}

} // namespace engine
