#pragma once
// One registration with the event centre: the event name, the callback and the target that
// registered. The target is not retained: it removes itself before it goes away.
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLEvent;

using QLEventCallback = std::function<void(QLEvent*)>;

class QLEventListener : public engine::Ref {
public:
    static QLEventListener* create(const std::string& eventName, engine::Ref* target,
                                   const QLEventCallback& callback); // autoreleased
    QLEventListener(const std::string& eventName, engine::Ref* target, const QLEventCallback& callback);
    ~QLEventListener() override = default;

    const std::string& getEventName() const { return m_eventName; }
    engine::Ref* getTarget() const { return m_target; }
    void callback(QLEvent* event) const;

private:
    std::string m_eventName;
    QLEventCallback m_callback;
    engine::Ref* m_target;
};

} // namespace quillo2d
