/*
 * Translates SDL window events into calls on an InputTarget. Pointer positions are scaled from
 * window points to drawable pixels on the way. The pressed and minimised flags persist between
 * calls, so presses, releases and trips to the background reach the target in matched, unrepeated
 * steps. Text and deletions bypass the target and go straight to the focused edit box, which is
 * looked up afresh for each event.
 */
#include "host/desktop/SdlInput.h"

#include <algorithm>

#include "engine/media/EditBox.h"

namespace host {

void SdlInput::handle(const SDL_Event& e, const PointScale& scale, InputTarget& target) {
    engine::EditBox* field = engine::EditBox::getFocusedEditBox();
    switch (e.type) {
    case SDL_QUIT: target.quit(); break;
    case SDL_MOUSEMOTION:
        // Motion counts only between an accepted press and its release, so hovering never yields a
        // Moved without a Began.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_pressed) break;
        target.touch(InputTarget::Phase::Moved, engine::Vec2(e.motion.x * scale.x, e.motion.y * scale.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Fingers arrive as mouse events as well; only the real mouse's left button counts.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const engine::Vec2 at(e.button.x * scale.x, e.button.y * scale.y);
        // A second press while held, or a release with none held, matches neither branch and is
        // dropped.
        if (e.type == SDL_MOUSEBUTTONDOWN && !m_pressed) {
            m_pressed = true;
            SDL_CaptureMouse(SDL_TRUE);
            target.touch(InputTarget::Phase::Began, at);
        } else if (e.type == SDL_MOUSEBUTTONUP && m_pressed) {
            m_pressed = false;
            SDL_CaptureMouse(SDL_FALSE);
            target.touch(InputTarget::Phase::Ended, at);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        if (k == SDLK_BACKSPACE && field) {
            if (down) field->deleteBackward();
        } else if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE) {
            target.key(engine::EventKeyboard::KeyCode::KEY_BACK, down);
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
            target.key(engine::EventKeyboard::KeyCode::KEY_ENTER, down);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (field) field->insertText(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (m_minimised) break;
            m_minimised = true;
            if (m_pressed) {
                // With the press cleared here, a button-up that arrives after minimising is
                // ignored.
                m_pressed = false;
                SDL_CaptureMouse(SDL_FALSE);
            }
            target.background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!m_minimised) break;
            m_minimised = false;
            target.foreground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
            if (window) target.resized(drawableSize(window));
            break;
        }
        case SDL_WINDOWEVENT_CLOSE: target.quit(); break;
        default: break;
        }
        break;
    default: break;
    }
}

engine::Size drawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // At least one pixel each way, so a size reported as zero never reaches the view.
    return engine::Size(float(std::max(1, w)), float(std::max(1, h)));
}

PointScale pointScale(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const engine::Size drawable = drawableSize(window);
    // A window 400 points wide with an 800 pixel drawable gives 2, so x 150 becomes 300. A
    // zero-sized window falls back to 1 instead of dividing by zero.
    return PointScale{w > 0 ? drawable.width / float(w) : 1.0f, h > 0 ? drawable.height / float(h) : 1.0f};
}

} // namespace host
