#pragma once
// One posted event of the event centre: its name and the object posted with it, which the event
// keeps alive for as long as listeners may look at it.
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLEvent : public engine::Ref {
public:
    static QLEvent* create(const std::string& name, engine::Ref* userData); // autoreleased
    QLEvent(const std::string& name, engine::Ref* userData);
    ~QLEvent() override;

    const std::string& getName() const { return m_name; }
    engine::Ref* getUserData() const { return m_userData; }

private:
    std::string m_name;
    engine::Ref* m_userData;
};

} // namespace quillo2d
