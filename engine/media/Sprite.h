#pragma once
// A node that draws a rectangle of a texture: a whole picture, a sheet frame (trimmed, possibly
// stored turned) or nothing at all (an empty sprite draws nothing and has no size). The sprite
// holds its texture, so a texture removed from the cache lives on while a sprite shows it.
// Its content size is the frame's original size in points.
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // Null when the file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no frame of the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // Rect in points of the texture; the untrimmed size becomes the content size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A missing name leaves the sprite as it is (with a log line).
    virtual void setSpriteFrame(const std::string& name);
    // A new frame describing what the sprite shows now; null for an empty sprite.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // Texture coordinates of a point of the picture, given as fractions of its untrimmed width
    // and height from the bottom left, for the texture rectangle now shown.
    Vec2 texCoordOfPicturePoint(float fx, float fy) const;

protected:
    // The drawn rectangle of the frame in node space: the trimmed part placed by its offset
    // within the untrimmed box.
    Rect drawnRect() const;
    // Queues the part of the picture between the fractions (of the untrimmed size, from the
    // bottom left) stretched over the node-space rectangle.
    void queuePicturePart(Renderer* renderer, const AffineTransform& transform, const Rect& local, float fx0, float fy0,
                          float fx1, float fy1) const;

    Texture2D* m_texture; // retained
    Rect m_rect;          // points, in the texture
    bool m_rectRotated;
    Vec2 m_unflippedOffset;
    Size m_untrimmedSize;
    bool m_flippedX;
    bool m_flippedY;
    BlendMode m_blend;
};

} // namespace engine
