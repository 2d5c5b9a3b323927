#pragma once
// One picture of a sprite sheet: the texture it lies in, its rectangle there (points and
// pixels), whether it was stored turned a quarter clockwise, and the offset and original size
// of the untrimmed picture it was cut from.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Null when the texture file cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // The same in pixels, as sheets store them.
    static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    SpriteFrame();
    ~SpriteFrame() override;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    // The rectangle in the texture; for a rotated frame its size is the picture's, unturned.
    const Rect& getRect() const { return m_rect; }
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    void setRect(const Rect& rect);
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Vec2& getOffsetInPixels() const { return m_offsetInPixels; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }

    SpriteFrame* clone() const;

private:
    Texture2D* m_texture;
    Rect m_rect;
    Rect m_rectInPixels;
    bool m_rotated;
    Vec2 m_offset;
    Vec2 m_offsetInPixels;
    Size m_originalSize;
    Size m_originalSizeInPixels;
};

} // namespace engine
