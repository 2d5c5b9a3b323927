/*
 * Manages the references behind the list: whatever enters m_data is retained first, and whatever
 * leaves it is released last, once the array is already in its new state. An index out of range or
 * a null object makes a call do nothing, or return null or -1, so the methods can pass such
 * results to each other unchecked.
 */
#include "framework/core/QLArray.h"

#include <algorithm>
#include <random>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "framework/core/QLRandom.h"

namespace quillo2d {

QLArray* QLArray::create() { return engine::newAutoreleased<QLArray>(); }
QLArray* QLArray::create(int capacity) { return engine::newAutoreleased<QLArray>(capacity); }
QLArray* QLArray::create(QLArray* other) { return engine::newAutoreleased<QLArray>(other); }

QLArray::QLArray() = default;

QLArray::QLArray(int capacity) {
    // Only reserves memory; count() stays 0. Zero or a negative capacity is ignored.
    if (capacity > 0) m_data.reserve(static_cast<size_t>(capacity));
}

QLArray::QLArray(QLArray* other) {
    if (!other) return;
    m_data.reserve(other->m_data.size());
    addObjectsFromArray(other);
}

QLArray::~QLArray() { clear(); }

void QLArray::add(engine::Ref* value) {
    if (!value) return;
    value->retain();
    m_data.push_back(value);
}

void QLArray::addObjectsFromArray(QLArray* other) {
    if (!other) return;
    // A copy first, so adding an array to itself doubles it once.
    const Container values = other->m_data;
    for (engine::Ref* value : values) add(value);
}

void QLArray::insert(long index, engine::Ref* value) {
    // An index equal to count() is allowed here and appends; replace() and removeAtIndex() stop at
    // count() - 1.
    if (!value || index < 0 || index > count()) return;
    value->retain();
    m_data.insert(m_data.begin() + index, value);
}

void QLArray::replace(long index, engine::Ref* value) {
    if (!value || index < 0 || index >= count()) return;
    value->retain();
    engine::Ref* old = m_data[static_cast<size_t>(index)];
    m_data[static_cast<size_t>(index)] = value;
    // Released after the slot holds the new value, since this may destroy the old object and run
    // code that reads the array.
    old->release();
}

void QLArray::swap(long i, long j) {
    if (i < 0 || j < 0 || i >= count() || j >= count()) return;
    std::swap(m_data[static_cast<size_t>(i)], m_data[static_cast<size_t>(j)]);
}

// Takes out the first occurrence only. For an absent or null value getIndex() gives -1, which
// removeAtIndex() ignores.
void QLArray::remove(engine::Ref* value) { removeAtIndex(getIndex(value)); }

void QLArray::removeAtIndex(long index) {
    if (index < 0 || index >= count()) return;
    engine::Ref* old = m_data[static_cast<size_t>(index)];
    m_data.erase(m_data.begin() + index);
    old->release();
}

// On an empty array the index is -1 and nothing happens.
void QLArray::removeLast() { removeAtIndex(count() - 1); }

// Elements are released only once the array is empty, so one whose destructor reaches back into
// this array finds it consistent.
void QLArray::clear() {
    Container old;
    old.swap(m_data);
    for (engine::Ref* value : old) value->release();
}

void QLArray::reverse() { std::reverse(m_data.begin(), m_data.end()); }

void QLArray::randomSwapObjects() {
    if (m_data.empty()) return;
    // The scratch list takes over the array's references, which the array then takes back one
    // by one: each element is retained by exactly one of the two throughout.
    Container scratch;
    scratch.swap(m_data);
    m_data.reserve(scratch.size());
    while (!scratch.empty()) {
        const int last = static_cast<int>(scratch.size()) - 1;
        // The pick must lie in 0..last. With 3 elements last is 2, then 1, then 0, so the final
        // element has no choice left.
        const size_t pick = static_cast<size_t>(QLRandom::randomInt(last));
        m_data.push_back(scratch[pick]);
        scratch.erase(scratch.begin() + static_cast<long>(pick));
    }
}

engine::Ref* QLArray::objectAtIndex(long index) const {
    if (index < 0 || index >= count()) return nullptr;
    return m_data[static_cast<size_t>(index)];
}

// Compares addresses, not contents: two number objects of equal value are different elements.
long QLArray::getIndex(engine::Ref* value) const {
    if (!value) return -1;
    auto found = std::find(m_data.begin(), m_data.end(), value);
    return found == m_data.end() ? -1 : static_cast<long>(found - m_data.begin());
}

engine::Ref* QLArray::getRandomObject() const {
    if (m_data.empty()) return nullptr;
    // Both bounds are inclusive, and the empty case has to be handled first because 0..-1 is not a
    // valid range.
    std::uniform_int_distribution<long> distribution(0, count() - 1);
    return m_data[static_cast<size_t>(distribution(engine::sharedRandomEngine()))];
}

} // namespace quillo2d
