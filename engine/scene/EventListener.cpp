/*
 * Builds and copies the three kinds of listener and defines the names of the two application
 * events. A clone takes over the handlers and settings that make a listener react, but starts
 * unregistered and enabled.
 */
#include "engine/scene/EventListener.h"

#include "engine/base/Log.h"

namespace engine {

// Event.h declares both names extern; without that declaration in view, a const at namespace scope
// would be private to this source file.
const char* const kEventAppEnteredBackground = "event_app_entered_background";
const char* const kEventAppWillEnterForeground = "event_app_will_enter_foreground";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

// Claimed touches are not copied: they belong to touches the original is following, and the copy
// has to claim its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->m_swallowTouches = m_swallowTouches;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

// An empty callback is accepted here; checkAvailable then makes the dispatcher refuse the listener
// when it is added.
bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    if (eventName.empty()) {
        log("EventListenerCustom: a custom listener needs an event name");
        return false;
    }
    m_eventName = eventName;
    m_callback = callback;
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const {
    return create(m_eventName, m_callback);
}

} // namespace engine
