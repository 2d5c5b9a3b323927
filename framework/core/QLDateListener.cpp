/*
 * Ties a target to one callback; m_success, fixed by the constructor that ran, decides which of
 * the two calls does anything. The callback's type picks the create overload and with it the
 * listener's kind.
 */
#include "framework/core/QLDateListener.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLDateListener* QLDateListener::create(engine::Ref* target, const SuccessCallback& callback) {
    return engine::newAutoreleased<QLDateListener>(target, callback);
}

QLDateListener* QLDateListener::create(engine::Ref* target, const FailureCallback& callback) {
    return engine::newAutoreleased<QLDateListener>(target, callback);
}

QLDateListener::QLDateListener(engine::Ref* target, const SuccessCallback& callback)
    : m_successCallback(callback), m_success(true), m_target(target) {}

QLDateListener::QLDateListener(engine::Ref* target, const FailureCallback& callback)
    : m_failureCallback(callback), m_success(false), m_target(target) {}

void QLDateListener::successCallback(QLDate* date) {
    // Calling an empty std::function throws, so it is tested first.
    if (m_success && m_successCallback) m_successCallback(date);
}

void QLDateListener::failureCallback() {
    if (!m_success && m_failureCallback) m_failureCallback();
}

} // namespace quillo2d
