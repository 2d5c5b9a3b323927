/*
 * Builds a field from a background, a label and a touch listener, with one static pointer naming
 * the field that has the keyboard. Touches move that pointer; typed text and deletion are ignored
 * unless it names this field, and both end in setText, which checks the encoding and updates the
 * label. A font change builds a whole new label instead. The listener is made in init but
 * registered only between onEnter and onExit.
 */
#include "engine/media/EditBox.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/Utf.h"
#include "engine/media/Label.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {

constexpr const char* kFontFileSuffix = ".ttf";
// The text keeps this much room from the field's left edge.
constexpr float kTextInset = 2.0f;
constexpr int kBackgroundZ = -1;

// Compares from the end and ignores case, so "Title.TTF" counts as a font file.
bool isFontFile(const std::string& name) {
    const std::string suffix = kFontFileSuffix;
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

NineSliceSprite* makeBackground(const std::string& image) {
    if (image.empty()) return nullptr;
    // Sprite frames are tried first, so a frame name wins over a picture file of the same name.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(image))
        return NineSliceSprite::createWithSpriteFrameName(image);
    return NineSliceSprite::create(image);
}

} // namespace

EditBox* EditBox::s_focused = nullptr;

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
    return createAutoreleased<EditBox>(size, backgroundImage);
}

EditBox::EditBox() = default;

EditBox::~EditBox() {
    // The focus pointer holds no reference, so it must not outlive the field it names.
    if (s_focused == this) s_focused = nullptr;
    safeRelease(m_touchListener);
}

// The label is built even when no background was found; a label that cannot be built does not fail
// init, but a missing listener does.
bool EditBox::init(const Size& size, const std::string& backgroundImage) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    setCascadeOpacityEnabled(true);

    NineSliceSprite* background = makeBackground(backgroundImage);
    if (background) {
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(Vec2(size.width / 2, size.height / 2));
        // The negative order puts the background behind the label, which is added at the default
        // order.
        addChild(background, kBackgroundZ);
        m_background = background;
    } else {
        log("EditBox: no background picture %s", backgroundImage.c_str());
    }
    rebuildLabel();

    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return false;
    assignRetained(m_touchListener, listener);
    // The lambda holds a bare this, which is why onExit takes the listener off the dispatcher.
    m_touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        const Size& box = getContentSize();
        // The touch is converted to node space, where the box starts at (0,0) whatever the anchor,
        // position or scale. A hidden field takes no focus and gives up any it had.
        if (isVisible() && Rect(0, 0, box.width, box.height).containsPoint(convertTouchToNodeSpace(touch))) {
            focus();
        } else {
            // Clears the focus only if this field holds it, so a touch on another field is not
            // undone here, whichever listener runs first.
            unfocus();
        }
        return false; // other listeners still see the touch
    };
    return true;
}

// The old label goes only once the new one exists, so a font that cannot be opened leaves the
// field showing its text as before.
bool EditBox::rebuildLabel() {
    const Size& box = getContentSize();
    // The inset is taken from both sides: a box 100 wide leaves 96 for text, and one narrower than
    // 4 leaves 0 rather than a negative width.
    const Size area(std::max(0.0f, box.width - 2 * kTextInset), box.height);
    Label* label = isFontFile(m_fontName)
        ? Label::createWithTTF(m_text, m_fontName, m_fontSize, area, TextHAlignment::LEFT, TextVAlignment::CENTER)
        : Label::createWithSystemFont(m_text, m_fontName, m_fontSize, area, TextHAlignment::LEFT,
                                      TextVAlignment::CENTER);
    if (!label) {
        log("EditBox: cannot open font %s", m_fontName.c_str());
        return false;
    }
    if (m_label) m_label->removeFromParentAndCleanup(true);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setPosition(Vec2(kTextInset, box.height / 2));
    label->setTextColor(Color4B(m_fontColor, 255));
    addChild(label);
    m_label = label;
    return true;
}

void EditBox::setText(const std::string& text) {
    std::u32string characters;
    // The decoded characters are not used; the conversion only tests the text before either the
    // member or the label changes.
    if (!utf8ToUtf32(text, characters)) {
        log("EditBox: text is not UTF-8, kept the previous text");
        return;
    }
    m_text = text;
    if (m_label) m_label->setString(m_text);
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (fontName.empty() || !(fontSize > 0.0f)) {
        log("EditBox: bad font %s at size %.1f, kept %s", fontName.c_str(), fontSize, m_fontName.c_str());
        return;
    }
    // rebuildLabel reads the font from the members, so they are set first and put back if no label
    // could be made. That keeps the getters in step with the label on screen.
    const std::string previousName = m_fontName;
    const float previousSize = m_fontSize;
    m_fontName = fontName;
    m_fontSize = fontSize;
    if (!rebuildLabel()) {
        m_fontName = previousName;
        m_fontSize = previousSize;
    }
}

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    if (m_label) m_label->setTextColor(Color4B(color, 255));
}

void EditBox::focus() { s_focused = this; }

void EditBox::unfocus() {
    if (s_focused == this) s_focused = nullptr;
}

void EditBox::insertText(const std::string& text) {
    if (!isFocused() || text.empty()) return;
    setText(m_text + text);
}

void EditBox::deleteBackward() {
    if (!isFocused() || m_text.empty()) return;
    std::u32string characters;
    if (!utf8ToUtf32(m_text, characters) || characters.empty()) return;
    // Works on code points, not bytes: "né" is three bytes, and removing the last character leaves
    // "n" instead of a broken sequence.
    characters.pop_back();
    std::string shorter;
    if (utf32ToUtf8(characters, shorter)) setText(shorter);
}

void EditBox::onEnter() {
    Node::onEnter();
    EventDispatcher* dispatcher = getEventDispatcher();
    // The registration check keeps the one listener from being added twice.
    if (dispatcher && m_touchListener && !m_touchListener->isRegistered())
        dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void EditBox::onExit() {
    // A field leaving the scene gives up the keyboard, then its listener is removed before the
    // base class finishes the exit.
    unfocus();
    EventDispatcher* dispatcher = getEventDispatcher();
    if (dispatcher && m_touchListener && m_touchListener->isRegistered()) dispatcher->removeEventListener(m_touchListener);
    Node::onExit();
}

} // namespace engine
