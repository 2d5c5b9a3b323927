#pragma once
// Turns a window's SDL events into what a phone's platform would deliver: the left mouse button
// is one finger (id 0), held while captured so a release outside the window still ends it;
// Escape and Backspace are the back key (Backspace edits a focused text field instead); Enter
// is the enter key; typed text goes to the focused field; minimising and restoring send the
// application to the background and back, once each; a resize hands the new drawable size on;
// closing the window asks to quit. Other buttons, key repeats and touch-made mouse events are
// ignored.
#include <SDL.h>

#include "engine/base/Geometry.h"
#include "engine/scene/Event.h"

namespace host {

class InputTarget {
public:
    enum class Phase { Began, Moved, Ended };
    virtual ~InputTarget() = default;
    // A point of the view's frame in pixels, y down from the top.
    virtual void touch(Phase phase, const engine::Vec2& framePoint) = 0;
    virtual void key(engine::EventKeyboard::KeyCode code, bool pressed) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void resized(const engine::Size& drawable) = 0;
    virtual void quit() = 0;
};

// Frame pixels of a window point: the drawable's size over the window's.
struct PointScale {
    float x = 1.0f;
    float y = 1.0f;
};

class SdlInput {
public:
    void handle(const SDL_Event& event, const PointScale& scale, InputTarget& target);
    bool isMinimised() const { return m_minimised; }
    bool isPressed() const { return m_pressed; }

private:
    bool m_pressed = false;
    bool m_minimised = false;
};

// Drawable pixels of a window, and its point scale.
engine::Size drawableSize(SDL_Window* window);
PointScale pointScale(SDL_Window* window);

} // namespace host
