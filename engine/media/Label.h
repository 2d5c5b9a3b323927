#pragma once
// A text node: TrueType text (a font file, or a system font name standing for an installed
// face) laid out in lines, optionally within dimensions that wrap it, with alignment, line
// spacing, text colour, shadow, outline and an underline. The text is painted into one texture
// whenever it or its look changes, at the content scale, and measured in points; the underline
// is a separate drawing node among the label's children.
#include <string>

#include "engine/media/LabelProtocol.h"
#include "engine/media/TextRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode;
class Texture2D;

class Label : public Node, public LabelProtocol {
public:
    enum class LabelType { TTF, SYSTEM_FONT };

    static constexpr Color4B kDefaultShadowColor = Color4B(0, 0, 0, 128);

    // Null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();
    ~Label() override;
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    virtual bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Text that is not valid UTF-8 is stored but the previous characters stay on screen.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_text; }
    LabelType getLabelType() const { return m_type; }
    const std::string& getFontName() const { return m_fontName; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.textColor; }
    void enableShadow(const Color4B& color = kDefaultShadowColor, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int outlineSize = 1);
    void enableUnderline();
    // Shadow, outline and underline off.
    void disableEffect();
    bool isShadowEnabled() const { return m_style.shadow; }
    bool isOutlineEnabled() const { return m_style.outline; }
    // The underline's drawing node, or null without an underline.
    DrawNode* getUnderlineNode() const { return m_underline; }

    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_style.lineSpacing; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setWidth(float width) { setDimensions(width, m_style.dimensions.height); }
    void setMaxLineWidth(float width) { setWidth(width); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_style.vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_style.hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return m_style.fontSize; }

    int getStringNumLines() const;
    // The measured size, laid out first when something changed.
    const Size& getContentSize() const override;
    // The label sizes itself; a size set from outside is replaced at the next layout.
    void setContentSize(const Size& size) override;
    // Laid out first as well: the box and the anchor follow the measured size even before the
    // label is first drawn.
    Rect getBoundingBox() const override;
    const AffineTransform& getNodeToParentTransform() const override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    void markDirty() { m_dirty = true; }
    void updateContent();

    LabelType m_type;
    std::string m_fontName;
    std::string m_text;
    std::u32string m_characters;
    TextStyle m_style;
    RenderedText m_rendered;
    Texture2D* m_texture; // retained
    DrawNode* m_underline; // a child, also retained here
    bool m_underlineEnabled;
    bool m_dirty;
};

} // namespace engine
