#pragma once
// A sprite stretched in nine parts: the corners keep their size, the edges stretch along one
// axis and the centre along both, so a small frame makes a panel of any size. The cap insets
// are the centre rectangle in the picture, measured from its top-left corner in points; a
// zero rectangle takes the middle third. The content size is the preferred size.
#include <string>

#include "engine/media/Sprite.h"

namespace engine {

class NineSliceSprite : public Sprite {
public:
    static NineSliceSprite* create();
    // Null when the frame is missing or the file cannot be loaded.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // A zero source rectangle takes the whole picture.
    static NineSliceSprite* create(const std::string& file, const Rect& rect = Rect::ZERO,
                                   const Rect& capInsets = Rect::ZERO);

    NineSliceSprite();
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    // The picture's untrimmed size.
    const Size& getOriginalSize() const { return m_untrimmedSize; }

    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    Rect m_capInsets;
    bool m_hasPreferredSize;
    bool m_settingTextureRect;
};

} // namespace engine
