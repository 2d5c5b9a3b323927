#pragma once
// Callbacks that wait for a result on behalf of a target object: the target is retained while
// its callback waits and is the handle for withdrawing it. The image and texture helpers keep
// one such list per pending file.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace quillo2d {

template <typename Arg>
class QLTargetCallback : public engine::Ref {
public:
    using Function = std::function<void(Arg)>;

    QLTargetCallback(engine::Ref* target, Function function) : m_target(target), m_function(std::move(function)) {
        if (m_target) m_target->retain();
    }
    ~QLTargetCallback() override { engine::safeRelease(m_target); }

    engine::Ref* getTarget() const { return m_target; }
    void call(Arg value) const {
        if (m_function) m_function(value);
    }

private:
    engine::Ref* m_target;
    Function m_function;
};

template <typename Arg>
class QLTargetCallbackList {
public:
    using Callback = QLTargetCallback<Arg>;

    QLTargetCallbackList() = default;
    QLTargetCallbackList(const QLTargetCallbackList&) = delete;
    QLTargetCallbackList& operator=(const QLTargetCallbackList&) = delete;
    ~QLTargetCallbackList() {
        for (Callback* c : m_callbacks) c->release();
    }

    void add(engine::Ref* target, typename Callback::Function function) {
        Callback* c = new (std::nothrow) Callback(target, std::move(function));
        if (c) m_callbacks.push_back(c);
    }
    // The first callback of the target; a null target withdraws nothing.
    void remove(engine::Ref* target) {
        if (!target) return;
        for (auto it = m_callbacks.begin(); it != m_callbacks.end(); ++it) {
            if ((*it)->getTarget() == target) {
                (*it)->release();
                m_callbacks.erase(it);
                return;
            }
        }
    }
    bool contains(engine::Ref* target) const {
        if (!target) return false;
        for (Callback* c : m_callbacks)
            if (c->getTarget() == target) return true;
        return false;
    }
    // Calls a copy of the list, so callbacks withdrawn or added meanwhile change nothing here.
    void callAll(Arg value) const {
        std::vector<Callback*> copy = m_callbacks;
        for (Callback* c : copy) c->retain();
        for (Callback* c : copy) c->call(value);
        for (Callback* c : copy) c->release();
    }
    size_t size() const { return m_callbacks.size(); }

private:
    std::vector<Callback*> m_callbacks; // each retained
};

} // namespace quillo2d
