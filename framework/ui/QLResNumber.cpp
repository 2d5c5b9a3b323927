/*
 * Keeps up to two numbers, one for the running screen's column and one fallback from another
 * column. Setters scale the input to design units and hand it to store(), which lets QLResSlot
 * pick the slot; the typed getters go through readable(), which prefers the running column's
 * number. The slot is picked when the number is set, so a later refit does not move numbers
 * already stored.
 */
#include "framework/ui/QLResNumber.h"

#include "engine/base/Log.h"
#include "framework/ui/QLResSlot.h"
#include "engine/base/Ref.h"

namespace quillo2d {


QLResNumber* QLResNumber::create() { return engine::newAutoreleased<QLResNumber>(); }
QLResNumber* QLResNumber::create(int value, QLResolutionType type) { return engine::newAutoreleased<QLResNumber>(value, type); }
QLResNumber* QLResNumber::create(float value, QLResolutionType type) { return engine::newAutoreleased<QLResNumber>(value, type); }
QLResNumber* QLResNumber::create(double value, QLResolutionType type) { return engine::newAutoreleased<QLResNumber>(value, type); }
QLResNumber* QLResNumber::create(bool value, QLResolutionType type) { return engine::newAutoreleased<QLResNumber>(value, type); }

// Both numbers are allocated up front, and the value constructors delegate here so that
// setNumber() finds them ready. A failed nothrow allocation leaves null, which store() and the
// getters check for.
QLResNumber::QLResNumber()
    : m_currentValue(new (std::nothrow) QLNumber(0)), m_otherValue(new (std::nothrow) QLNumber(0)) {}
QLResNumber::QLResNumber(int value, QLResolutionType type) : QLResNumber() { setNumber(value, type); }
QLResNumber::QLResNumber(float value, QLResolutionType type) : QLResNumber() { setNumber(value, type); }
QLResNumber::QLResNumber(double value, QLResolutionType type) : QLResNumber() { setNumber(value, type); }
QLResNumber::QLResNumber(bool value, QLResolutionType type) : QLResNumber() { setNumber(value, type); }

QLResNumber::~QLResNumber() {
    engine::safeRelease(m_currentValue);
    engine::safeRelease(m_otherValue);
}

template <typename V>
void QLResNumber::store(V value, QLResolutionType type) {
    QLResSlot::Choice choice = QLResSlot::choose(type, m_otherSet, m_otherColumn);
    if (choice == QLResSlot::Current) {
        if (m_currentValue) m_currentValue->setValue(value);
        m_currentSet = true;
    } else if (choice == QLResSlot::Other) {
        if (m_otherValue) m_otherValue->setValue(value);
        m_otherSet = true;
        // Kept so that the next choose() can compare this column's height with a newer
        // candidate's.
        m_otherColumn = QLResSlot::column(type);
    }
}

void QLResNumber::setNumber(int value, QLResolutionType type) {
    // Stored as a float because scaling can leave a fraction: 100 at 720 wide becomes 100 x 480 /
    // 720 = 66.67.
    store(static_cast<float>(QLResSlot::toDesign(value, type)), type);
}
void QLResNumber::setNumber(float value, QLResolutionType type) {
    store(static_cast<float>(QLResSlot::toDesign(value, type)), type);
}
void QLResNumber::setNumber(double value, QLResolutionType type) { store(QLResSlot::toDesign(value, type), type); }
// A flag is not a distance, so it skips toDesign(); the type only decides its slot.
void QLResNumber::setNumber(bool value, QLResolutionType type) { store(value, type); }

const QLNumber* QLResNumber::readable() const {
    if (m_currentSet) return m_currentValue;
    if (m_otherSet) return m_otherValue;
    engine::log("WARNING: QLResNumber can't find number for this resolution!");
    // With neither flag set the current number is still answered: 0 in a new holder, or after
    // clear() whatever it last held.
    return m_currentValue;
}

int QLResNumber::intValue() const {
    const QLNumber* n = readable();
    return n ? n->intValue() : 0;
}
float QLResNumber::floatValue() const {
    const QLNumber* n = readable();
    return n ? n->floatValue() : 0.0f;
}
double QLResNumber::doubleValue() const {
    const QLNumber* n = readable();
    return n ? n->doubleValue() : 0.0;
}
bool QLResNumber::boolValue() const {
    const QLNumber* n = readable();
    return n && n->boolValue();
}

void QLResNumber::clear() { m_currentSet = m_otherSet = false; }

// The temporary holder has a single filled slot, so the getter answers this value, scaled,
// whichever column it belongs to.
int QLResNumber::createIntValue(int value, QLResolutionType type) { return QLResNumber(value, type).intValue(); }
float QLResNumber::createFloatValue(float value, QLResolutionType type) { return QLResNumber(value, type).floatValue(); }
double QLResNumber::createDoubleValue(double value, QLResolutionType type) {
    return QLResNumber(value, type).doubleValue();
}
bool QLResNumber::createBoolValue(bool value, QLResolutionType type) { return QLResNumber(value, type).boolValue(); }
} // namespace quillo2d
