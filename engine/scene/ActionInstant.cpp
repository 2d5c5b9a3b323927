/*
 * Runs a one-off effect as an action of zero length. Both step and update lead to execute,
 * whatever progress value is passed, and a flag lets it through once per start. startWithTarget
 * clears the flags, so a repeated action fires again in each round.
 */
#include "engine/scene/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
    m_executed = false;
}

void ActionInstant::step(float) {
    update(1.0f);
}

void ActionInstant::update(float) {
    // Both flags are set before execute, so an effect that leads back into update does not run
    // twice and isDone already answers true during the effect.
    m_done = true;
    if (m_executed) return;
    m_executed = true;
    execute();
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    m_function = function;
    return true;
}

void CallFunc::execute() {
    if (!m_function) return;
    // The function may stop this action and so release the last reference to its copy.
    std::function<void()> function = m_function;
    function();
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(m_function);
}

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Show* Show::clone() const {
    return Show::create();
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

Hide* Hide::clone() const {
    return Hide::create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::execute() {
    // Removal may stop the running action, which is why containers check their own target after
    // each part.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(m_cleanup);
}

} // namespace engine
