#pragma once
// A change to the online time service's listeners asked for while a list was being called,
// applied once no list is. It holds, retained, either the listener to add or the target whose
// listeners go.
#include "engine/base/Ref.h"

namespace quillo2d {

class QLDateListener;

class QLDateListenerHandler : public engine::Ref {
public:
    enum HandleAction {
        kHandleActionAdd = 0,
        kHandleActionRemoveSuccess = 1,
        kHandleActionRemoveFailure = 2,
        kHandleActionRemoveAll = 3, // without a target: every listener
    };

    // Autoreleased.
    static QLDateListenerHandler* create(HandleAction action, QLDateListener* listener);
    static QLDateListenerHandler* create(HandleAction action, engine::Ref* target);
    QLDateListenerHandler(HandleAction action, QLDateListener* listener);
    QLDateListenerHandler(HandleAction action, engine::Ref* target);
    ~QLDateListenerHandler() override;

    QLDateListener* getListener() const { return m_listener; }
    engine::Ref* getTarget() const { return m_target; }
    HandleAction getAction() const { return m_action; }

private:
    QLDateListener* m_listener;
    engine::Ref* m_target;
    HandleAction m_action;
};

} // namespace quillo2d
