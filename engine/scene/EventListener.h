#pragma once
// Listeners registered with the event dispatcher. A one-by-one touch listener claims a touch by
// answering true from its began handler; only the claimer hears that touch's moves, end and
// cancel, and a swallowing claim hides the touch from the listeners after it.
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/scene/Event.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };
    Type getType() const { return m_type; }

    // A disabled listener hears nothing but stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // Null for a fixed-priority listener.
    Node* getSceneGraphNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher; // the registration is the dispatcher's to keep

    void setRegistration(Node* node, int fixedPriority) {
        m_node = node;
        m_fixedPriority = fixedPriority;
        m_registered = true;
    }
    void clearRegistration() {
        m_registered = false;
        m_node = nullptr;
    }

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr; // not retained; the node removes its listeners when it goes
    int m_fixedPriority = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // Touch ids this listener claimed and still follows.
    std::unordered_set<int>& claimedTouches() { return m_claimed; }

private:
    bool m_swallowTouches = false;
    std::unordered_set<int> m_claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    EventListenerCustom() : EventListener(Type::Custom) {}
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return m_eventName; }
    void call(EventCustom* event) const { if (m_callback) m_callback(event); }
    bool checkAvailable() const override { return static_cast<bool>(m_callback); }
    EventListenerCustom* clone() const override;

private:
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

} // namespace engine
