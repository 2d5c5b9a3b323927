#pragma once
// A one-line text entry field: a background picture stretched to the field's size, the text in a
// label of the chosen font, size and colour, left-aligned and centred in height. A touch inside
// the field focuses it and a touch elsewhere lets it go; while focused it takes typed text from
// the host's keyboard (insertText, deleteBackward). At most one field is focused at a time.
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;
class Sprite;

class EditBox : public Node {
public:
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr float kDefaultFontSize = 20.0f;

    // The background is a sprite-frame name or a picture file; one that cannot be found leaves
    // the field without a background (and a log line).
    static EditBox* create(const Size& size, const std::string& backgroundImage);
    EditBox();
    ~EditBox() override;
    bool init(const Size& size, const std::string& backgroundImage);

    // Text that is not valid UTF-8 is refused with a log line.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }

    // A name ending in ".ttf" is a font file, any other a system font. A font that cannot be
    // opened is refused with a log line and the field keeps the one it had.
    void setFont(const std::string& fontName, float fontSize);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }

    void focus();
    void unfocus();
    bool isFocused() const { return s_focused == this; }
    // The field that takes the keyboard now, or null.
    static EditBox* getFocusedEditBox() { return s_focused; }
    // Typed text for the focused field; ignored while not focused.
    void insertText(const std::string& text);
    // Removes the last character.
    void deleteBackward();

    Label* getLabel() const { return m_label; }
    Sprite* getBackground() const { return m_background; }

    void onEnter() override;
    void onExit() override;

private:
    bool rebuildLabel();

    static EditBox* s_focused; // not retained: a field lets go of the focus when it leaves

    std::string m_text;
    std::string m_fontName = kDefaultFontName;
    float m_fontSize = kDefaultFontSize;
    Color3B m_fontColor;
    Label* m_label = nullptr;        // child
    Sprite* m_background = nullptr;  // child
    EventListenerTouchOneByOne* m_touchListener = nullptr; // retained
};

} // namespace engine
