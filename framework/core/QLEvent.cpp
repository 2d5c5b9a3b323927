/*
 * Makes events that copy their name and hold a reference to the posted object from construction
 * until the destructor releases it.
 */
#include "framework/core/QLEvent.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLEvent* QLEvent::create(const std::string& name, engine::Ref* userData) {
    return engine::newAutoreleased<QLEvent>(name, userData);
}

QLEvent::QLEvent(const std::string& name, engine::Ref* userData) : m_name(name), m_userData(nullptr) {
    engine::assignRetained(m_userData, userData);
}

QLEvent::~QLEvent() { engine::safeRelease(m_userData); }

} // namespace quillo2d
