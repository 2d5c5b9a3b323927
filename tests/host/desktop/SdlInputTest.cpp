// Real SDL events, pushed into SDL's queue under the dummy video driver, reach the view, the
// dispatcher and the life cycle as a phone's platform would deliver them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/media/EditBox.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"
#include "host/desktop/SdlInput.h"
#include "support/StageTest.h"

namespace {

// Both sides have the same ratio, 1080 / 480 = 2340 / 1040 = 2.25, so SHOW_ALL fills the frame
// without bars until a test resizes the window.
constexpr float kFrameWidth = 1080.0f;
constexpr float kFrameHeight = 2340.0f;
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 1040.0f;

// What a host does with the input, written down.
class Journal : public host::InputTarget {
public:
    // Forwards to the real view rather than adding an entry, so tests see touches through the
    // scene listener's list and everything else through entries. The id stays 0 because the mouse
    // stands for a single finger, and the view matches a move or an end to its begin by that id.
    void touch(Phase phase, const engine::Vec2& p) override {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const intptr_t id = 0;
        if (phase == Phase::Began) view->handleTouchesBegin(1, &id, &p.x, &p.y);
        if (phase == Phase::Moved) view->handleTouchesMove(1, &id, &p.x, &p.y);
        if (phase == Phase::Ended) view->handleTouchesEnd(1, &id, &p.x, &p.y);
    }
    void key(engine::EventKeyboard::KeyCode code, bool pressed) override {
        // Any code other than KEY_BACK is written as "enter", so an unexpected key would show up
        // as an extra enter entry.
        entries.push_back(std::string(code == engine::EventKeyboard::KeyCode::KEY_BACK ? "back" : "enter") +
                          (pressed ? " down" : " up"));
    }
    void background() override { entries.push_back("background"); }
    void foreground() override { entries.push_back("foreground"); }
    // The view takes the new frame size here, which is what lets the resize test read it back
    // after drain().
    void resized(const engine::Size& drawable) override {
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(drawable.width, drawable.height);
        entries.push_back("resized");
    }
    void quit() override { entries.push_back("quit"); }

    std::vector<std::string> entries;
};

// Joins a stage, a window on the dummy driver and the input translation. A test pushes events,
// calls drain() once to run them through SdlInput into the journal, then compares touches and
// journal.entries with the expected text.
class SdlEvents : public testsupport::StageTest {
protected:
    SdlEvents() : StageTest(engine::Size(kFrameWidth, kFrameHeight)) {}

    void SetUp() override {
        StageTest::SetUp();
        view()->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
        // SDL chooses its video driver while the subsystem starts, so the hint has to come before
        // SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, int(kFrameWidth), int(kFrameHeight), SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Creating a window queues events of its own; dropping them leaves only what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        engine::Scene* scene = runScene();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without that the moved and ended callbacks would not
        // follow.
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches.push_back(line("began", t->getLocation()));
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { touches.push_back(line("moved", t->getLocation())); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { touches.push_back(line("ended", t->getLocation())); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    void TearDown() override {
        // The window is null when SetUp stopped at a failed assertion, because TearDown still runs
        // then. The window goes before the video subsystem that owns it, and the stage goes last,
        // the reverse of SetUp.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        StageTest::TearDown();
    }

    // Rounds to whole units, so the small float errors of the scaling don't disturb the text
    // comparison.
    static std::string line(const char* phase, const engine::Vec2& p) {
        char text[64];
        std::snprintf(text, sizeof(text), "%s %.0f %.0f", phase, p.x, p.y);
        return text;
    }

    // Takes the event by value so that it can stamp the window id on window events; the button and
    // motion helpers set theirs beforehand. SDL_PushEvent copies the event and returns 1 when it
    // is queued, 0 when a filter drops it. A failed assertion leaves only this helper, and the
    // test goes on.
    void push(SDL_Event event) {
        if (event.type == SDL_WINDOWEVENT) event.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void pushButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window);
        push(e);
    }

    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window);
        push(e);
    }

    // A nonzero repeat marks the event as the auto-repeat of a key held down.
    void pushKey(Uint32 type, SDL_Keycode key, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = Uint8(repeat);
        push(e);
    }

    void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    // Everything queued, through the translation.
    void drain() {
        // Handles events in the order they were pushed, asking for the point scale again before
        // each one. Nothing reaches the journal or the listener until this runs.
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e, host::pointScale(window), journal);
    }

    SDL_Window* window = nullptr;
    host::SdlInput input;
    Journal journal;
    std::vector<std::string> touches;
};

// Window y grows downwards and design y upwards. The press at 450, 1170 gives 450 / 2.25 = 200 and
// 1040 - 1170 / 2.25 = 520; the release at y 2115 gives 1040 - 940 = 100.
TEST_F(SdlEvents, TheLeftButtonIsOneFingerAtTheMatchingDesignPoints) {
    // Window points are frame pixels here; the frame is 2.25 pixels to a design unit.
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 450, 1170);
    pushMotion(900, 1170);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, 2340 - 225);
    drain();
    EXPECT_EQ(touches, (std::vector<std::string>{"began 200 520", "moved 400 520", "ended 400 100"}));
    EXPECT_FALSE(input.isPressed());
}

TEST_F(SdlEvents, OtherButtonsMotionWithoutAPressAndTouchMadeMouseEventsAreIgnored) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 450, 1170);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 450, 1170);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 450, 1170);
    pushMotion(500, 500);
    SDL_Event fromFinger{};
    fromFinger.type = SDL_MOUSEBUTTONDOWN;
    fromFinger.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes from a finger with this id; taking them as well would
    // count one finger twice.
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    push(fromFinger);
    drain();
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(journal.entries.empty());
}

// The repeated Escape adds no second "back down", and the letter key leaves no entry at all.
TEST_F(SdlEvents, EscapeAndBackspaceAreTheBackKeyWithRepeatsIgnored) {
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYUP, SDLK_RETURN);
    pushKey(SDL_KEYDOWN, SDLK_a);
    drain();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"back down", "back up", "back down", "back up", "enter down", "enter up"}));
}

// Typing turns "ab" into "abcd" and the backspace takes off the last letter, leaving "abc". The
// same key that means back elsewhere must stay with the field while it has the focus.
TEST_F(SdlEvents, AFocusedTextFieldTakesTypingAndBackspace) {
    engine::EditBox* field = engine::EditBox::create(engine::Size(200, 40), "");
    ASSERT_NE(field, nullptr);
    director()->getRunningScene()->addChild(field);
    field->setText("ab");
    field->focus();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "cd");
    push(text);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    drain();
    EXPECT_EQ(field->getText(), "abc");
    EXPECT_TRUE(journal.entries.empty()) << "no back key while a field is focused";
    field->unfocus();
}

// A platform may report the same state twice, so only a change of state may reach the target: four
// events, two entries.
TEST_F(SdlEvents, MinimiseAndRestoreSendOneBackgroundAndOneForeground) {
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    drain();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(SdlEvents, AResizeGivesTheViewTheNewFrameAndLetterboxesTheDesign) {
    SDL_SetWindowSize(window, 800, 600);
    // Drops whatever the size change queued by itself, so that exactly one "resized" is expected.
    // The event pushed next carries zeros for its size, so the 800 by 600 has to come from the
    // window.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED);
    drain();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"resized"}));
    EXPECT_EQ(view()->getFrameSize().width, 800.0f);
    EXPECT_EQ(view()->getFrameSize().height, 600.0f);
    EXPECT_EQ(view()->getDesignResolutionSize().width, kDesignWidth);
    EXPECT_EQ(view()->getDesignResolutionSize().height, kDesignHeight);
    // The phone's tall design fits the height; bars stand left and right.
    const engine::Rect& port = view()->getViewPortRect();
    // The scale is the smaller of 800 / 480 and 600 / 1040, about 0.577. The picture is then about
    // 276.9 wide, with bars of about 261.5 on either side.
    EXPECT_NEAR(port.size.height, 600.0f, 0.5f);
    EXPECT_NEAR(port.size.width, 600.0f * kDesignWidth / kDesignHeight, 0.5f);
    EXPECT_NEAR(port.origin.x, (800.0f - port.size.width) / 2, 0.5f);
}

// The two requests are passed on separately, so closing and quitting together give two entries.
TEST_F(SdlEvents, ClosingTheWindowOrQuittingAsksToQuit) {
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    drain();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"quit", "quit"}));
}

} // namespace
