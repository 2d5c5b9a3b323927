#pragma once
// A change to the event centre's registrations asked for while a dispatch runs, kept until the
// outermost dispatch ends. It owns the listener it was built with.
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/QLEventListener.h"

namespace quillo2d {

class QLEventListenerHandler : public engine::Ref {
public:
    enum HandleAction { kHandleActionAdd = 0, kHandleActionRemove = 1 };

    // Without a target and a name no listener is made (a removal of everything).
    QLEventListenerHandler(HandleAction action, const std::string& eventName, engine::Ref* target,
                           const QLEventCallback& callback);
    ~QLEventListenerHandler() override;

    HandleAction getAction() const { return m_action; }
    QLEventListener* getListener() const { return m_listener; }

private:
    HandleAction m_action;
    QLEventListener* m_listener;
};

} // namespace quillo2d
