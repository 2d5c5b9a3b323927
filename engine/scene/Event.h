#pragma once
// What the event dispatcher carries to listeners: touches, keys and named custom events.
// Events live on the stack of whoever dispatches them.
#include <string>
#include <vector>

#include "engine/scene/Touch.h"

namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    virtual ~Event() = default;
    Type getType() const { return m_type; }
    // A listener may stop the event from reaching the listeners after it.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called, else null.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

protected:
    explicit Event(Type type) : m_type(type) {}

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), m_code(code), m_touches(std::move(touches)) {}
    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches; // owned by the view
};

class EventKeyboard : public Event {
public:
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_MENU, KEY_ENTER, KEY_SPACE };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), m_keyCode(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_keyCode;
    bool m_pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::Custom), m_name(name) {}
    const std::string& getEventName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr; // not owned
};

// The custom events the application object sends when it goes to the background and returns.
extern const char* const kEventAppEnteredBackground;
extern const char* const kEventAppWillEnterForeground;

} // namespace engine
