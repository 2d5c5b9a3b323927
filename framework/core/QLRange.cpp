/*
 * Keeps two numbers in order by swapping them after a change, so the inclusive contains tests can
 * rely on from <= to. The text form goes through the float setter.
 */
#include "framework/core/QLRange.h"

#include "engine/base/Ref.h"
#include "framework/core/QLString.h"
#include "framework/core/QLTextPair.h"

namespace quillo2d {

QLRange* QLRange::create(int a, int b) { return engine::newAutoreleased<QLRange>(a, b); }
QLRange* QLRange::create(float a, float b) { return engine::newAutoreleased<QLRange>(a, b); }
QLRange* QLRange::create(const std::string& text) { return engine::newAutoreleased<QLRange>(text); }

QLRange::QLRange(int a, int b) { set(a, b); }
QLRange::QLRange(float a, float b) { set(a, b); }

QLRange::QLRange(const std::string& text) {
    const std::pair<float, float> pair = readTextPair(text);
    set(pair.first, pair.second);
}

void QLRange::set(int a, int b) {
    m_from = a < b ? a : b;
    m_to = a < b ? b : a;
}

void QLRange::set(float a, float b) {
    if (a > b) {
        m_from = b;
        m_to = a;
    } else {
        m_from = a;
        m_to = b;
    }
}

void QLRange::orderAsInts() {
    // Both ends are read before either is written, as the swap would otherwise lose one. Ends
    // already in order are not reassigned.
    const int from = m_from.intValue();
    const int to = m_to.intValue();
    if (from > to) {
        m_from = to;
        m_to = from;
    }
}

void QLRange::orderAsFloats() {
    const float from = m_from.floatValue();
    const float to = m_to.floatValue();
    if (from > to) {
        m_from = to;
        m_to = from;
    }
}

// The new value may end up at the other end: setFrom(9) on 2 to 5 first gives 9 and 5, then swaps
// to 5 to 9.
void QLRange::setFrom(int value) { m_from = value; orderAsInts(); }
void QLRange::setFrom(float value) { m_from = value; orderAsFloats(); }
void QLRange::setTo(int value) { m_to = value; orderAsInts(); }
void QLRange::setTo(float value) { m_to = value; orderAsFloats(); }

bool QLRange::contains(int value) const { return intFrom() <= value && value <= intTo(); }
bool QLRange::contains(float value) const { return floatFrom() <= value && value <= floatTo(); }

} // namespace quillo2d
