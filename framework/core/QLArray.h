#pragma once
// The framework's ordered list of reference-counted objects. It holds one reference to each
// element, never a null one; every read hands out a borrowed pointer. The typed getters never
// fail: they fall back to the default and accept a number written as text.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace quillo2d {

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
    template <typename T>
    static QLArray* create(const engine::Vector<T*>& vector);
    // A shallow copy: the same element objects, each retained once more.
    static QLArray* create(QLArray* other);

    QLArray();
    explicit QLArray(int capacity);
    template <typename... Rest>
    explicit QLArray(engine::Ref* first, Rest... rest);
    template <typename T>
    explicit QLArray(const engine::Vector<T*>& vector);
    explicit QLArray(QLArray* other);
    QLArray(const QLArray&) = delete;
    QLArray& operator=(const QLArray&) = delete;
    ~QLArray() override;

    long count() const { return static_cast<long>(m_data.size()); }
    long size() const { return count(); }
    bool empty() const { return m_data.empty(); }

    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    void add(engine::Ref* value);
    template <typename T>
    void add(const engine::Vector<T*>& vector) {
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
    engine::Ref* operator[](long index) const { return objectAtIndex(index); }
    long getIndex(engine::Ref* value) const;
    bool contains(engine::Ref* value) const { return getIndex(value) >= 0; }
    engine::Ref* getRandomObject() const;

    static int tryToGetIntValue(QLArray* array, long index);
    static int tryToGetIntValue(QLArray* array, long index, int defaultValue);
    int tryToGetIntValue(long index, int defaultValue) const;
    static unsigned int tryToGetUIntValue(QLArray* array, long index);
    static unsigned int tryToGetUIntValue(QLArray* array, long index, unsigned int defaultValue);
    unsigned int tryToGetUIntValue(long index, unsigned int defaultValue) const;
    static int64_t tryToGetInt64Value(QLArray* array, long index);
    static int64_t tryToGetInt64Value(QLArray* array, long index, int64_t defaultValue);
    int64_t tryToGetInt64Value(long index, int64_t defaultValue) const;
    static uint64_t tryToGetUInt64Value(QLArray* array, long index);
    static uint64_t tryToGetUInt64Value(QLArray* array, long index, uint64_t defaultValue);
    uint64_t tryToGetUInt64Value(long index, uint64_t defaultValue) const;
    static float tryToGetFloatValue(QLArray* array, long index);
    static float tryToGetFloatValue(QLArray* array, long index, float defaultValue);
    float tryToGetFloatValue(long index, float defaultValue) const;
    static double tryToGetDoubleValue(QLArray* array, long index);
    static double tryToGetDoubleValue(QLArray* array, long index, double defaultValue);
    double tryToGetDoubleValue(long index, double defaultValue) const;
    static bool tryToGetBoolValue(QLArray* array, long index);
    static bool tryToGetBoolValue(QLArray* array, long index, bool defaultValue);
    bool tryToGetBoolValue(long index, bool defaultValue) const;
    // With convert set, a text becomes a new autoreleased number by the number's text rule.
    static QLNumber* tryToGetNumberValue(QLArray* array, long index, bool convert);
    static QLNumber* tryToGetNumberValue(QLArray* array, long index, QLNumber* defaultValue, bool convert);
    QLNumber* tryToGetNumberValue(long index, QLNumber* defaultValue, bool convert) const;
    static QLString* tryToGetStringValue(QLArray* array, long index);
    static QLString* tryToGetStringValue(QLArray* array, long index, QLString* defaultValue);
    QLString* tryToGetStringValue(long index, QLString* defaultValue) const;
    static QLDictionary* tryToGetDictionaryValue(QLArray* array, long index);
    static QLDictionary* tryToGetDictionaryValue(QLArray* array, long index, QLDictionary* defaultValue);
    QLDictionary* tryToGetDictionaryValue(long index, QLDictionary* defaultValue) const;
    static QLArray* tryToGetArrayValue(QLArray* array, long index);
    static QLArray* tryToGetArrayValue(QLArray* array, long index, QLArray* defaultValue);
    QLArray* tryToGetArrayValue(long index, QLArray* defaultValue) const;

private:
    engine::Ref* lookup(long index) const { return objectAtIndex(index); }

    template <typename... Rest>
    void addUntilNull(engine::Ref* first, Rest... rest) {
        engine::Ref* values[] = {first, static_cast<engine::Ref*>(rest)...};
        for (engine::Ref* value : values) {
            if (!value) break;
            add(value);
        }
    }

    Container m_data;
};

template <typename... Rest>
QLArray::QLArray(engine::Ref* first, Rest... rest) {
    m_data.reserve(1 + sizeof...(rest));
    addUntilNull(first, rest...);
}

template <typename T>
QLArray::QLArray(const engine::Vector<T*>& vector) {
    m_data.reserve(vector.size());
    add(vector);
}

template <typename... Rest>
QLArray* QLArray::create(engine::Ref* first, Rest... rest) {
    QLArray* array = new (std::nothrow) QLArray(first, rest...);
    if (array) array->autorelease();
    return array;
}

template <typename T>
QLArray* QLArray::create(const engine::Vector<T*>& vector) {
    QLArray* array = new (std::nothrow) QLArray(vector);
    if (array) array->autorelease();
    return array;
}

} // namespace quillo2d
