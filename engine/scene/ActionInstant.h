#pragma once
// Actions that happen at once, on their first step: call a function, show, hide, remove the
// target from its parent.
#include <functional>

#include "engine/scene/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Instants run their effect on update(1): as part of a sequence they fire when reached.
    void update(float t) override;
    // The effect; runs once per start.
    virtual void execute() = 0;

protected:
    bool m_done = false;
    bool m_executed = false;
};

// Calls a function object. Subclasses may override execute and clone instead.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);
    void execute() override;
    CallFunc* clone() const override;

protected:
    std::function<void()> m_function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
    Show* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
    Hide* clone() const override;
};

// Removes the target from its parent; the target stays alive until the action returns.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void execute() override;
    RemoveSelf* clone() const override;

protected:
    bool m_cleanup = true;
};

} // namespace engine
