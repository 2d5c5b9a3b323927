/*
 * Pairs a callback with its event name and a borrowed target pointer.
 */
#include "framework/core/QLEventListener.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLEventListener* QLEventListener::create(const std::string& eventName, engine::Ref* target,
                                         const QLEventCallback& callback) {
    return engine::newAutoreleased<QLEventListener>(eventName, target, callback);
}

QLEventListener::QLEventListener(const std::string& eventName, engine::Ref* target, const QLEventCallback& callback)
    : m_eventName(eventName), m_callback(callback), m_target(target) {}

void QLEventListener::callback(QLEvent* event) const {
    // Calling an empty std::function throws, so a listener without a callback ignores the event;
    // listeners made for queued removals are built that way.
    if (m_callback) m_callback(event);
}

} // namespace quillo2d
