/*
 * Packs a postponed add or remove into a listener that it releases when destroyed.
 */
#include "framework/core/QLEventListenerHandler.h"

#include <new>

namespace quillo2d {

QLEventListenerHandler::QLEventListenerHandler(HandleAction action, const std::string& eventName, engine::Ref* target,
                                               const QLEventCallback& callback)
    : m_action(action), m_listener(nullptr) {
    // Either one is enough: a removal by target alone comes with an empty name.
    if (target || !eventName.empty())
        m_listener = new (std::nothrow) QLEventListener(eventName, target, callback);
}

QLEventListenerHandler::~QLEventListenerHandler() { engine::safeRelease(m_listener); }

} // namespace quillo2d
