/*
 * Stores and reads back per-screen geometry and text along one path: a setter passes its value to
 * m_slots.take(), after design() has scaled any coordinates, and the getter answers through
 * readOrWarn(). The text holder has extra work, because its slots own heap QLString objects and
 * whatever a store displaces must be released.
 */
#include "framework/ui/QLResValue.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace quillo2d {

namespace {
float design(float v, QLResolutionType type) { return static_cast<float>(QLResSlot::toDesign(v, type)); }
} // namespace

QLResVec2* QLResVec2::create() { return engine::newAutoreleased<QLResVec2>(); }
QLResVec2* QLResVec2::create(const engine::Vec2& point, QLResolutionType type) { return engine::newAutoreleased<QLResVec2>(point, type); }
void QLResVec2::setVec2(const engine::Vec2& point, QLResolutionType type) {
    // Both axes use the factor of the type's portrait width, which keeps proportions: (72, 144) at
    // 720 wide becomes (48, 96).
    m_slots.take(type, engine::Vec2(design(point.x, type), design(point.y, type)));
}
engine::Vec2 QLResVec2::getVec2() const {
    // With nothing set this logs and returns what the current slot contains: the default point, or
    // after clear() the last one stored there.
    return m_slots.readOrWarn("WARNING: QLResVec2 can't find point for this resolution!");
}
engine::Vec2 QLResVec2::createVec2Value(const engine::Vec2& point, QLResolutionType type) {
    // A fresh holder has no competing value, so the point comes back scaled even when its column
    // is not the running one.
    return QLResVec2(point, type).getVec2();
}

QLResSize* QLResSize::create() { return engine::newAutoreleased<QLResSize>(); }
QLResSize* QLResSize::create(const engine::Size& size, QLResolutionType type) { return engine::newAutoreleased<QLResSize>(size, type); }
void QLResSize::setSize(const engine::Size& size, QLResolutionType type) {
    m_slots.take(type, engine::Size(design(size.width, type), design(size.height, type)));
}
engine::Size QLResSize::getSize() const {
    return m_slots.readOrWarn("WARNING: QLResSize can't find size for this resolution!");
}
engine::Size QLResSize::createSizeValue(const engine::Size& size, QLResolutionType type) {
    return QLResSize(size, type).getSize();
}

QLResRect* QLResRect::create() { return engine::newAutoreleased<QLResRect>(); }
QLResRect* QLResRect::create(const engine::Rect& rect, QLResolutionType type) { return engine::newAutoreleased<QLResRect>(rect, type); }
void QLResRect::setRect(const engine::Rect& rect, QLResolutionType type) {
    // Origin and extent share one factor, so the rectangle keeps its shape and its place relative
    // to points of the same type.
    m_slots.take(type, engine::Rect(design(rect.origin.x, type), design(rect.origin.y, type),
                                    design(rect.size.width, type), design(rect.size.height, type)));
}
engine::Rect QLResRect::getRect() const {
    return m_slots.readOrWarn("WARNING: QLResRect can't find rect for this resolution!");
}
engine::Rect QLResRect::createRectValue(const engine::Rect& rect, QLResolutionType type) {
    return QLResRect(rect, type).getRect();
}

QLResString* QLResString::create() { return engine::newAutoreleased<QLResString>(); }
QLResString* QLResString::create(const std::string& text, QLResolutionType type) {
    return engine::newAutoreleased<QLResString>(text, type);
}
QLResString::QLResString() {
    // Empty texts fill both slots so that getString() has an object to return before the first
    // setString(), unless allocation failed.
    m_slots.current = new (std::nothrow) QLString();
    m_slots.other = new (std::nothrow) QLString();
}
QLResString::QLResString(const std::string& text, QLResolutionType type) : QLResString() { setString(text, type); }
QLResString::~QLResString() {
    // clear() leaves the pointers in place, so both slots are released here whatever their flags
    // say.
    engine::safeRelease(m_slots.current);
    engine::safeRelease(m_slots.other);
}
void QLResString::setString(const std::string& text, QLResolutionType type) {
    // Both pointers are saved first because take() overwrites the chosen slot, after which the
    // displaced text could no longer be reached for its release.
    QLString* previousCurrent = m_slots.current;
    QLString* previousOther = m_slots.other;
    QLString* value = new (std::nothrow) QLString(text);
    QLResSlot::Choice choice = m_slots.take(type, value);
    // The slot that took the new text releases the text it held; an ignored text is dropped.
    if (choice == QLResSlot::Current) engine::safeRelease(previousCurrent);
    else if (choice == QLResSlot::Other) engine::safeRelease(previousOther);
    else engine::safeRelease(value);
}
// The holder keeps its reference: the pointer is borrowed and, unless retained, may die with the
// holder or when the next text is stored in that slot.
QLString* QLResString::getString() const {
    return m_slots.readOrWarn("WARNING: QLResString can't find string for this resolution!");
}
std::string QLResString::createStringValue(const std::string& text, QLResolutionType type) {
    QLResString holder(text, type);
    QLString* s = holder.getString();
    // The characters are copied into the result before holder is destroyed and releases the
    // QLString.
    return s ? s->getString() : std::string();
}
} // namespace quillo2d
