/*
 * Shows a text as one textured quad, laid out only when something needs the result. The setters
 * store text and style and mark the label dirty; updateContent then has TextRenderer turn the
 * characters into pixels, makes a texture of them, takes over the measured size and redraws the
 * underline. visit and the getters that depend on the layout call updateContent first, so several
 * changes in a row cost one layout. draw then places the texture and hands it to the renderer.
 */
#include "engine/media/Label.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Utf.h"
#include "engine/media/ContentScale.h"
#include "engine/media/DrawNode.h"
#include "engine/media/FontFreeType.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {

constexpr int kNoBlur = 0;

bool looksLikeFontFile(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".ttc") || endsWith(".otf") || endsWith(".TTF");
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return engine::createInitialized<Label>([&](Label* label) {
        return label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return engine::createInitialized<Label>([&](Label* label) {
        return label->initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label::Label()
    : m_type(LabelType::TTF), m_texture(nullptr), m_underline(nullptr), m_underlineEnabled(false), m_dirty(true) {}

Label::~Label() {
    safeRelease(m_underline);
    safeRelease(m_texture);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    // The face is opened now so that a missing font fails the creation, as callers expect.
    const int pixelSize = std::max(1, static_cast<int>(fontSize * contentScaleFactor() + 0.5f));
    // The size is in whole pixels: 12.4 at a content scale of 2 gives 24.8, rounded to 25, and the
    // lower limit of 1 catches sizes that round to nothing. The result is only tested; the style
    // below carries the file and the unscaled size to the renderer.
    if (!FontFreeType::create(fontFile, pixelSize)) return false;
    m_type = LabelType::TTF;
    m_fontName = fontFile;
    m_style.fontFile = fontFile;
    m_style.fontSize = fontSize;
    m_style.dimensions = dimensions;
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // m_dirty is still true from the constructor, so even an empty text gets past setString's
    // early return.
    setString(text);
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::string face = FontFreeType::systemFontPath(fontName);
    // A name that ends like a font file and can be found by FileUtils wins over the system face.
    if (looksLikeFontFile(fontName) && !FileUtils::getInstance()->fullPathForFilename(fontName).empty()) face = fontName;
    if (!initWithTTF(text, face, fontSize, dimensions, hAlignment, vAlignment)) return false;
    // Has to follow initWithTTF, which records the TTF type and the resolved face.
    // m_style.fontFile keeps that face, while m_fontName returns to the name the caller gave.
    m_type = LabelType::SYSTEM_FONT;
    m_fontName = fontName;
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text && !m_dirty) return;
    m_text = text;
    std::u32string characters;
    if (!utf8ToUtf32(text, characters)) {
        log("Warning: label text is not valid UTF-8");
        return;
    }
    m_characters = characters;
    markDirty();
}

void Label::setTextColor(const Color4B& color) {
    if (m_style.textColor == color) return;
    m_style.textColor = color;
    markDirty();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    m_style.shadow = true;
    m_style.shadowColor = color;
    m_style.shadowOffset = offset;
    m_style.shadowBlur = std::max(kNoBlur, blurRadius);
    markDirty();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // Ignored rather than taken as "off": an outline already set stays until disableEffect.
    if (outlineSize <= 0) return;
    m_style.outline = true;
    m_style.outlineColor = color;
    m_style.outlineSize = outlineSize;
    markDirty();
}

void Label::enableUnderline() {
    m_underlineEnabled = true;
    if (!m_underline) {
        m_underline = DrawNode::create();
        // The label holds a reference of its own, apart from the child list, because updateContent
        // draws into this node. disableEffect and the destructor give it back.
        m_underline->retain();
        addChild(m_underline);
    }
    markDirty();
}

void Label::disableEffect() {
    m_style.shadow = false;
    m_style.outline = false;
    m_underlineEnabled = false;
    if (m_underline) {
        m_underline->removeFromParent();
        safeRelease(m_underline);
    }
    markDirty();
}

void Label::setLineSpacing(float spacing) {
    if (m_style.lineSpacing == spacing) return;
    m_style.lineSpacing = spacing;
    markDirty();
}

void Label::setDimensions(float width, float height) {
    // Limited before the comparison, so a width of -5 after 0 counts as no change and costs no
    // layout.
    const Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (m_style.dimensions == size) return;
    m_style.dimensions = size;
    markDirty();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_style.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (m_style.hAlignment == hAlignment && m_style.vAlignment == vAlignment) return;
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    markDirty();
}

void Label::setFontSize(float size) {
    if (size <= 0.0f || m_style.fontSize == size) return;
    m_style.fontSize = size;
    markDirty();
}

int Label::getStringNumLines() const {
    const_cast<Label*>(this)->updateContent();
    return static_cast<int>(m_rendered.lines.size());
}

const Size& Label::getContentSize() const {
    const_cast<Label*>(this)->updateContent();
    return Node::getContentSize();
}

// Lasts only until the next layout, which puts the measured size back; setDimensions is what
// shapes the text.
void Label::setContentSize(const Size& size) { Node::setContentSize(size); }

Rect Label::getBoundingBox() const {
    const_cast<Label*>(this)->updateContent();
    return Node::getBoundingBox();
}

const AffineTransform& Label::getNodeToParentTransform() const {
    const_cast<Label*>(this)->updateContent();
    return Node::getNodeToParentTransform();
}

void Label::updateContent() {
    if (!m_dirty) return;
    // Cleared before the work, so a getter called back from below returns at once instead of
    // starting another layout. A failed render is therefore not tried again until the next change.
    m_dirty = false;
    const float scale = contentScaleFactor();
    if (!TextRenderer::render(m_characters, m_style, scale, &m_rendered)) {
        m_rendered = RenderedText();
    }
    Texture2D* texture = nullptr;
    if (m_rendered.pixelsWide > 0 && m_rendered.pixelsHigh > 0) {
        texture = new (std::nothrow) Texture2D();
        if (texture && !texture->initWithData(m_rendered.pixels.data(), m_rendered.pixelsWide, m_rendered.pixelsHigh, true)) {
            texture->release();
            texture = nullptr;
        }
    }
    // The label keeps the reference that new gave the texture. When there is none, draw submits
    // nothing.
    safeRelease(m_texture);
    m_texture = texture;
    // The texture holds the pixels now.
    m_rendered.pixels.clear();
    m_rendered.pixels.shrink_to_fit();
    Node::setContentSize(m_rendered.contentSize);

    if (m_underline) {
        // Without this, strokes of the earlier text would stay under the new one.
        m_underline->clear();
        if (m_underlineEnabled) {
            const Color4F color(m_style.textColor);
            m_underline->setLineWidth(m_rendered.underlineThickness);
            for (const TextLine& line : m_rendered.lines) {
                const float y = line.baseline + m_rendered.underlineOffset;
                m_underline->drawLine(Vec2(line.x, y), Vec2(line.x + line.width, y), color);
            }
        }
    }
}

void Label::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Laid out before the transform is taken: the anchor depends on the measured size.
    updateContent();
    Node::visit(renderer, parentTransform, parentFlags);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_texture || !renderer) return;
    const float scale = contentScaleFactor();
    const float margin = m_rendered.margin;
    // Pixels divided by the scale give node units, and the margin shifts the quad so that the
    // padding falls outside the content box. At scale 2, a texture of 120x60 pixels with a margin
    // of 4 is 60x30 units and spans -4 to 56 across and -4 to 26 up.
    const float w = m_texture->getPixelsWide() / scale;
    const float h = m_texture->getPixelsHigh() / scale;
    QuadCommand quad;
    quad.texture = m_texture;
    quad.positions[0] = transform.apply(Vec2(-margin, -margin));
    quad.positions[1] = transform.apply(Vec2(w - margin, -margin));
    quad.positions[2] = transform.apply(Vec2(-margin, h - margin));
    quad.positions[3] = transform.apply(Vec2(w - margin, h - margin));
    // Colour and opacity travel with the quad instead of being rendered into the texture, so a
    // fade needs no new layout; setTextColor does.
    quad.color = Color4B(m_displayedColor, m_displayedOpacity);
    quad.blend = BlendMode::PremultipliedAlpha;
    quad.globalZOrder = m_globalZOrder;
    renderer->addCommand(quad);
}

} // namespace engine
