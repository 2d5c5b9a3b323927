/*
 * Records one pending listener change: an action with either a listener or a target, the other
 * pointer staying null. The constructor retains what it is given and the destructor releases it,
 * so it stays valid however long the change waits.
 */
#include "framework/core/QLDateListenerHandler.h"

#include "engine/base/Ref.h"
#include "framework/core/QLDateListener.h"

namespace quillo2d {

QLDateListenerHandler* QLDateListenerHandler::create(HandleAction action, QLDateListener* listener) {
    return engine::newAutoreleased<QLDateListenerHandler>(action, listener);
}

QLDateListenerHandler* QLDateListenerHandler::create(HandleAction action, engine::Ref* target) {
    return engine::newAutoreleased<QLDateListenerHandler>(action, target);
}

QLDateListenerHandler::QLDateListenerHandler(HandleAction action, QLDateListener* listener)
    : m_listener(nullptr), m_target(nullptr), m_action(action) {
    engine::assignRetained(m_listener, listener);
}

QLDateListenerHandler::QLDateListenerHandler(HandleAction action, engine::Ref* target)
    : m_listener(nullptr), m_target(nullptr), m_action(action) {
    engine::assignRetained(m_target, target);
}

QLDateListenerHandler::~QLDateListenerHandler() {
    // At least one of the two is null here.
    engine::safeRelease(m_listener);
    engine::safeRelease(m_target);
}

} // namespace quillo2d
