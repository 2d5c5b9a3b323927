/*
 * Declares the array, with its templates and typed getters inline. Construction from an argument
 * list or an engine vector ends in add(), which does the retaining, so the templates hold no
 * reference logic of their own. Each typed getter fetches the element through objectAtIndex() and
 * leaves the conversion to typedvalue; the static forms go through find() first, so they also
 * accept a null array.
 */
#pragma once
// The framework's ordered list of reference-counted objects. It holds one reference to each
// element, never a null one; every read hands out a borrowed pointer. The typed getters never
// fail: they fall back to the default and accept a number written as text.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "framework/core/QLTypedValue.h"

namespace quillo2d {

// Forward declarations are enough because this header handles these types only through pointers.
class QLNumber;
class QLString;
class QLDictionary;

class QLArray : public engine::Ref {
public:
    using Container = std::vector<engine::Ref*>;
    using const_iterator = Container::const_iterator;

    static QLArray* create();
    static QLArray* create(int capacity);
    // The arguments up to the first null pointer, in order.
    template <typename... Rest>
    static QLArray* create(engine::Ref* first, Rest... rest);
    // T must derive from engine::Ref, because each element is passed on to add() as a Ref pointer.
    template <typename T>
    static QLArray* create(const engine::Vector<T*>& vector);
    // A shallow copy: the same element objects, each retained once more.
    static QLArray* create(QLArray* other);

    QLArray();
    explicit QLArray(int capacity);
    // Derived pointers convert to Ref here, but a lone QLArray pointer matches the copy
    // constructor better. To build an array that holds another array as its element, pass a
    // terminating null after it or cast it to Ref first.
    template <typename... Rest>
    explicit QLArray(engine::Ref* first, Rest... rest);
    template <typename T>
    explicit QLArray(const engine::Vector<T*>& vector);
    explicit QLArray(QLArray* other);
    // A member-wise copy would duplicate the raw pointers without retaining them, and both
    // destructors would then release the same references.
    QLArray(const QLArray&) = delete;
    QLArray& operator=(const QLArray&) = delete;
    ~QLArray() override;

    // Signed on purpose of the index checks: count() - 1 is -1 for an empty array, which the range
    // tests reject, where an unsigned size would wrap round.
    long count() const { return static_cast<long>(m_data.size()); }
    long size() const { return count(); }
    bool empty() const { return m_data.empty(); }

    // Plain vector iterators: adding, inserting or removing elements during a loop can invalidate
    // them. They give read access to the slots, so elements cannot be swapped behind the reference
    // counting.
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    void add(engine::Ref* value);
    template <typename T>
    void add(const engine::Vector<T*>& vector) {
        // Each call resolves to the overload for a single object, which retains the element and
        // skips null ones.
        for (T* value : vector) add(value);
    }
    void addObjectsFromArray(QLArray* other);
    void insert(long index, engine::Ref* value);
    // The new value is retained before the old one is released: replacing with itself is safe.
    void replace(long index, engine::Ref* value);
    void swap(long i, long j);
    void remove(engine::Ref* value);
    void removeAtIndex(long index);
    void removeLast();
    void clear();
    void reverse();
    // A selection shuffle: count - 1 integer draws with upper bounds count - 1 down to 1.
    void randomSwapObjects();

    engine::Ref* objectAtIndex(long index) const;
    engine::Ref* at(long index) const { return objectAtIndex(index); }
    // Unlike a vector's operator this one checks the range and gives null outside it. It returns
    // the pointer by value, so a slot cannot be assigned through it; replace() does that.
    engine::Ref* operator[](long index) const { return objectAtIndex(index); }
    long getIndex(engine::Ref* value) const;
    // Index 0 is a valid hit, hence the comparison with >= 0; a null value gives -1 and so false.
    bool contains(engine::Ref* value) const { return getIndex(value) >= 0; }
    engine::Ref* getRandomObject() const;

    // The getters below repeat one pattern: a static form with a built-in default, a static form
    // with the caller's default, and a member form. For an array of 3 elements, index 3 yields a
    // null element, and the conversion then answers with the default.
    static int tryToGetIntValue(QLArray* a, long index) { return tryToGetIntValue(a, index, 0); }
    static int tryToGetIntValue(QLArray* a, long index, int def) { return typedvalue::toInt(find(a, index), def); }
    int tryToGetIntValue(long index, int def) const { return typedvalue::toInt(objectAtIndex(index), def); }

    static unsigned int tryToGetUIntValue(QLArray* a, long index) { return tryToGetUIntValue(a, index, 0u); }
    static unsigned int tryToGetUIntValue(QLArray* a, long index, unsigned int def) { return typedvalue::toUInt(find(a, index), def); }
    unsigned int tryToGetUIntValue(long index, unsigned int def) const { return typedvalue::toUInt(objectAtIndex(index), def); }

    static int64_t tryToGetInt64Value(QLArray* a, long index) { return tryToGetInt64Value(a, index, 0); }
    static int64_t tryToGetInt64Value(QLArray* a, long index, int64_t def) { return typedvalue::toInt64(find(a, index), def); }
    int64_t tryToGetInt64Value(long index, int64_t def) const { return typedvalue::toInt64(objectAtIndex(index), def); }

    static uint64_t tryToGetUInt64Value(QLArray* a, long index) { return tryToGetUInt64Value(a, index, 0u); }
    static uint64_t tryToGetUInt64Value(QLArray* a, long index, uint64_t def) { return typedvalue::toUInt64(find(a, index), def); }
    uint64_t tryToGetUInt64Value(long index, uint64_t def) const { return typedvalue::toUInt64(objectAtIndex(index), def); }

    static float tryToGetFloatValue(QLArray* a, long index) { return tryToGetFloatValue(a, index, 0.0f); }
    static float tryToGetFloatValue(QLArray* a, long index, float def) { return typedvalue::toFloat(find(a, index), def); }
    float tryToGetFloatValue(long index, float def) const { return typedvalue::toFloat(objectAtIndex(index), def); }

    static double tryToGetDoubleValue(QLArray* a, long index) { return tryToGetDoubleValue(a, index, 0.0); }
    static double tryToGetDoubleValue(QLArray* a, long index, double def) { return typedvalue::toDouble(find(a, index), def); }
    double tryToGetDoubleValue(long index, double def) const { return typedvalue::toDouble(objectAtIndex(index), def); }

    static bool tryToGetBoolValue(QLArray* a, long index) { return tryToGetBoolValue(a, index, false); }
    static bool tryToGetBoolValue(QLArray* a, long index, bool def) { return typedvalue::toBool(find(a, index), def); }
    bool tryToGetBoolValue(long index, bool def) const { return typedvalue::toBool(objectAtIndex(index), def); }

    // With convert set, a text becomes a new autoreleased number by the number's text rule.
    static QLNumber* tryToGetNumberValue(QLArray* a, long index, bool convert) {
        return tryToGetNumberValue(a, index, nullptr, convert);
    }
    // The result is borrowed: a caller that wants to keep it beyond the current autorelease cycle
    // must retain it, above all a converted number, which the array does not hold.
    static QLNumber* tryToGetNumberValue(QLArray* a, long index, QLNumber* def, bool convert) {
        return typedvalue::toNumber(find(a, index), def, convert);
    }
    QLNumber* tryToGetNumberValue(long index, QLNumber* def, bool convert) const {
        return typedvalue::toNumber(objectAtIndex(index), def, convert);
    }

    static QLString* tryToGetStringValue(QLArray* a, long index) { return tryToGetStringValue(a, index, nullptr); }
    static QLString* tryToGetStringValue(QLArray* a, long index, QLString* def) { return typedvalue::toString(find(a, index), def); }
    QLString* tryToGetStringValue(long index, QLString* def) const { return typedvalue::toString(objectAtIndex(index), def); }

    static QLDictionary* tryToGetDictionaryValue(QLArray* a, long index) { return tryToGetDictionaryValue(a, index, nullptr); }
    // The type of def decides which container type is asked for, so even a null default has to
    // arrive here as a typed pointer.
    static QLDictionary* tryToGetDictionaryValue(QLArray* a, long index, QLDictionary* def) { return typedvalue::toContainer(find(a, index), def); }
    QLDictionary* tryToGetDictionaryValue(long index, QLDictionary* def) const { return typedvalue::toContainer(objectAtIndex(index), def); }

    static QLArray* tryToGetArrayValue(QLArray* a, long index) { return tryToGetArrayValue(a, index, nullptr); }
    static QLArray* tryToGetArrayValue(QLArray* a, long index, QLArray* def) { return typedvalue::toContainer(find(a, index), def); }
    QLArray* tryToGetArrayValue(long index, QLArray* def) const { return typedvalue::toContainer(objectAtIndex(index), def); }

private:
    // Turns a null array into a null element, so the static getters treat a missing array and a
    // missing index alike.
    static engine::Ref* find(const QLArray* a, long index) { return a ? a->objectAtIndex(index) : nullptr; }

    template <typename... Rest>
    void addUntilNull(engine::Ref* first, Rest... rest) {
        // The first argument guarantees at least one entry, so the array never has length zero.
        // The cast brings the mixed pointer types, and a literal nullptr, to one element type.
        engine::Ref* values[] = {first, static_cast<engine::Ref*>(rest)...};
        for (engine::Ref* value : values) {
            // With four arguments of which the third is null, the first two are stored and the
            // fourth is ignored.
            if (!value) break;
            add(value);
        }
    }

    Container m_data;
};

template <typename... Rest>
QLArray::QLArray(engine::Ref* first, Rest... rest) {
    // Counts all the arguments, so it may reserve a little more than is stored when a null ends
    // the list early.
    m_data.reserve(1 + sizeof...(rest));
    addUntilNull(first, rest...);
}

template <typename T>
QLArray::QLArray(const engine::Vector<T*>& vector) {
    // Reserved once up front, so the element-wise add() below does not have to grow the storage.
    m_data.reserve(vector.size());
    add(vector);
}

template <typename... Rest>
QLArray* QLArray::create(engine::Ref* first, Rest... rest) {
    // The arguments go on unchanged, the terminating null included; the constructor decides where
    // the list ends.
    return engine::newAutoreleased<QLArray>(first, rest...);
}

template <typename T>
QLArray* QLArray::create(const engine::Vector<T*>& vector) {
    return engine::newAutoreleased<QLArray>(vector);
}

} // namespace quillo2d
