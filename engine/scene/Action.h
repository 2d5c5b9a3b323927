#pragma once
// The base of every timed change of a node. The action manager starts an action on its target,
// steps it once per frame and stops and releases it once it is done. A subclass overrides
// startWithTarget (calling the base first), update(t) for t in 0..1, and clone.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override = default;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is forgotten afterwards.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;         // not retained: the action manager keeps the target alive
    Node* m_originalTarget = nullptr; // what the action was run on, kept after stop
    int m_tag = INVALID_TAG;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0.0f;
};

} // namespace engine
