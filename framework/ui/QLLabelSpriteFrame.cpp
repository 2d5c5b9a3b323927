/*
 * Lays out a text as a row or rows of sprites inside one container node, one sprite per drawn
 * character. Every change of text, spacing or space handling ends in updateContent, which hides
 * the existing sprites and has createContent place the characters again. Sprites are matched to
 * characters by tag, the character's index, so a new text reuses those of the old one and surplus
 * ones stay hidden. The layout also sets the node's content size and shifts the container so that
 * the last line ends up at the bottom.
 */
#include "framework/ui/QLLabelSpriteFrame.h"

#include <algorithm>

#include "engine/base/AssetRecord.h"
#include "engine/base/Utf.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "framework/core/QLNumber.h"

namespace quillo2d {

namespace {
constexpr uint8_t kOpaque = 255;
}

QLLabelSpriteFrame* QLLabelSpriteFrame::create(const std::string& text, const std::string& prefix) {
    return create(text, prefix, std::string());
}

QLLabelSpriteFrame* QLLabelSpriteFrame::create(const std::string& text, const std::string& prefix,
                                               const std::string& secondPrefix) {
    return engine::createAutoreleased<QLLabelSpriteFrame>(text, prefix, secondPrefix);
}

bool QLLabelSpriteFrame::init(const std::string& text, const std::string& prefix) {
    return init(text, prefix, std::string());
}

// The container and both prefixes must be in place before setString, because the layout stops
// without a container and builds its frame names from the prefixes. An empty text returns early
// there, as it equals the initial m_text.
bool QLLabelSpriteFrame::init(const std::string& text, const std::string& prefix, const std::string& secondPrefix) {
    if (!engine::Node::init()) return false;
    m_container = engine::Node::create();
    if (!m_container) return false;
    m_container->setAnchorPoint(engine::Vec2::ZERO);
    m_container->setPosition(engine::Vec2::ZERO);
    m_container->setCascadeOpacityEnabled(true);
    m_container->setAnchorCountsForPosition(true);
    addChild(m_container);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    m_prefix = prefix;
    m_secondPrefix = secondPrefix;
    setString(text);
    return true;
}

void QLLabelSpriteFrame::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    std::u32string characters;
    // Text that is not valid UTF-8 keeps the previous characters on screen.
    if (engine::utf8ToUtf32(text, characters)) m_characters.swap(characters);
    updateContent();
}

void QLLabelSpriteFrame::updateContent() {
    // createContent shows again only the sprites it reuses, so going from "123" to "7" leaves the
    // sprites with tags 1 and 2 hidden.
    if (m_container)
        for (engine::Node* child : m_container->getChildren()) child->setVisible(false);
    createContent();
}

void QLLabelSpriteFrame::createContent() {
    if (m_characters.empty() || !m_container) {
        setContentSize(engine::Size::ZERO);
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    float penX = 0, penY = 0, lineWidth = 0, widestLine = 0, lineHeight = 0, firstLineHeight = 0, totalHeight = 0;
    float widestCharacter = 0;
    int lineBreaks = 0, drawnOnLine = 0;
    for (size_t i = 0; i < m_characters.size(); ++i) {
        std::string character;
        // A code point that cannot be encoded is skipped and takes no room.
        if (!engine::utf32ToUtf8(std::u32string(1, m_characters[i]), character)) continue;
        if (character == "\n") {
            float step = lineHeight + m_characterOffset.y;
            penY -= step;
            if (lineBreaks == 0) {
                totalHeight += lineHeight;
                firstLineHeight = lineHeight;
            }
            totalHeight += step;
            widestLine = std::max(widestLine, lineWidth);
            ++lineBreaks;
            penX = lineWidth = lineHeight = widestCharacter = 0;
            drawnOnLine = 0;
            continue;
        }
        engine::SpriteFrame* frame = nullptr;
        if (character != " ") {
            const std::string name = m_prefix + m_secondPrefix + character + ".png";
            frame = frames->getSpriteFrameByName(name);
            engine::AssetRecord::record(engine::AssetKind::Frame, name, frame != nullptr);
        }
        if (!frame) {
            // When spaces are ignored, a missing frame leaves no gap at all. Otherwise the gap is
            // the set width or, if that is not positive, the widest character so far on this line,
            // which is 0 at the line's start.
            if (m_ignoreSpaceCharacter) continue;
            float w = m_spaceCharacterWidth > 0 ? m_spaceCharacterWidth : widestCharacter;
            penX += w;
            lineWidth += w + m_characterOffset.x;
            continue;
        }
        int tag = static_cast<int>(i);
        engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(m_container->getChildByTag(tag));
        if (sprite) {
            sprite->setSpriteFrame(frame);
            sprite->setVisible(true);
            // A reused sprite may still carry an older opacity, and the check further down sets
            // one only when the label is not fully opaque.
            sprite->setOpacity(kOpaque);
        } else {
            sprite = engine::Sprite::createWithSpriteFrame(frame);
            if (!sprite) continue;
            m_container->addChild(sprite, 0, tag);
        }
        sprite->setColor(getColor());
        if (getOpacity() != kOpaque) sprite->setOpacity(getOpacity());
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(engine::Vec2(penX, penY));
        engine::Size size = sprite->getContentSize();
        widestCharacter = std::max(widestCharacter, size.width);
        lineHeight = std::max(lineHeight, size.height);
        // The offset counts only between characters: two sprites 10 wide with an x offset of 2
        // stand at 0 and 12 and give a line width of 22, not 24.
        lineWidth += size.width + (drawnOnLine > 0 ? m_characterOffset.x : 0.0f);
        penX += size.width + m_characterOffset.x;
        ++drawnOnLine;
    }
    if (lineBreaks == 0) {
        totalHeight += lineHeight;
        firstLineHeight = lineHeight;
    }
    setContentSize(engine::Size(std::max(widestLine, lineWidth), totalHeight));
    m_container->setPosition(engine::Vec2(0, totalHeight - firstLineHeight));
}

void QLLabelSpriteFrame::setCharacterOffset(const engine::Vec2& offset) {
    if (offset.equals(m_characterOffset)) return;
    m_characterOffset = offset;
    updateContent();
}

void QLLabelSpriteFrame::setIgnoreSpaceCharacter(bool ignore) {
    if (ignore == m_ignoreSpaceCharacter) return;
    m_ignoreSpaceCharacter = ignore;
    updateContent();
}

void QLLabelSpriteFrame::setSpaceCharacterWidth(float width) {
    if (QLNumber::isFloatEqual(width, m_spaceCharacterWidth)) return;
    m_spaceCharacterWidth = width;
    updateContent();
}

} // namespace quillo2d
