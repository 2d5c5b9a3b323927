#pragma once
// A text node that draws every character with a picture from the sprite-frame cache, named
// prefix + second prefix + the character + ".png" (the count badges, the statistics' level count).
// A character without a frame takes the room of a space.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace quillo2d {

class QLLabelSpriteFrame : public engine::Node {
public:
    static QLLabelSpriteFrame* create(const std::string& text, const std::string& prefix);
    static QLLabelSpriteFrame* create(const std::string& text, const std::string& prefix,
                                      const std::string& secondPrefix);

    virtual bool init(const std::string& text, const std::string& prefix);
    virtual bool init(const std::string& text, const std::string& prefix, const std::string& secondPrefix);
    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return m_text; }
    virtual void updateContent();
    virtual void createContent();
    virtual void setCharacterOffset(const engine::Vec2& offset);
    virtual void setIgnoreSpaceCharacter(bool ignore);
    virtual bool getIgnoreSpaceCharacter() const { return m_ignoreSpaceCharacter; }
    virtual void setSpaceCharacterWidth(float width);
    virtual float getSpaceCharacterWidth() const { return m_spaceCharacterWidth; }

    const engine::Vec2& getCharacterOffset() const { return m_characterOffset; }
    engine::Node* getContainer() const { return m_container; }

private:
    std::string m_text;
    std::u32string m_characters;
    std::string m_prefix;
    std::string m_secondPrefix;
    engine::Vec2 m_characterOffset;
    bool m_ignoreSpaceCharacter = false;
    float m_spaceCharacterWidth = 0.0f;
    engine::Node* m_container = nullptr; // a child of the label
};

} // namespace quillo2d
