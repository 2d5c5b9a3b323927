#pragma once
// The framework's hash map from int keys to reference-counted objects. It holds one reference
// to each value, never a null one; every read hands out a borrowed pointer. Iteration follows
// the hash map's own order, which no caller relies on.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLNumber;
class QLString;
class QLArray;

class QLDictionaryInt : public engine::Ref {
public:
    using Key = int;
    using Container = std::unordered_map<Key, engine::Ref*>;
    using const_iterator = Container::const_iterator;

    static QLDictionaryInt* create();
    static QLDictionaryInt* create(int capacity);
    template <typename T>
    static QLDictionaryInt* create(const engine::Map<Key, T*>& map);
    // A shallow copy: the same value objects, each retained once more.
    static QLDictionaryInt* create(QLDictionaryInt* other);

    QLDictionaryInt();
    explicit QLDictionaryInt(int capacity);
    template <typename T>
    explicit QLDictionaryInt(const engine::Map<Key, T*>& map);
    explicit QLDictionaryInt(QLDictionaryInt* other);
    QLDictionaryInt(const QLDictionaryInt&) = delete;
    QLDictionaryInt& operator=(const QLDictionaryInt&) = delete;
    ~QLDictionaryInt() override;

    long count() const { return static_cast<long>(m_data.size()); }
    long size() const { return count(); }
    bool empty() const { return m_data.empty(); }

    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    // The new value is retained before the old one is released, so storing the object already
    // under the key keeps it alive; a null value leaves the old one in place.
    void setObjectForKey(engine::Ref* value, const Key& key);
    void set(engine::Ref* value, const Key& key) { setObjectForKey(value, key); }
    void insert(engine::Ref* value, const Key& key) { setObjectForKey(value, key); }
    // Merges every entry of the source, overwriting equal keys.
    template <typename T>
    void set(const engine::Map<Key, T*>& map) {
        for (const auto& entry : map) setObjectForKey(entry.second, entry.first);
    }
    void set(QLDictionaryInt* other);

    engine::Ref* objectForKey(const Key& key) const;
    engine::Ref* at(const Key& key) const { return objectForKey(key); }
    engine::Ref* operator[](const Key& key) const { return objectForKey(key); }
    bool contains(const Key& key) const { return m_data.find(key) != m_data.end(); }

    void removeObjectForKey(const Key& key);
    void remove(const Key& key) { removeObjectForKey(key); }
    void removeAllObjects();
    void clear() { removeAllObjects(); }

    engine::Ref* getRandomObject() const;

    static int tryToGetIntValue(QLDictionaryInt* dictionary, const Key& key);
    static int tryToGetIntValue(QLDictionaryInt* dictionary, const Key& key, int defaultValue);
    int tryToGetIntValue(const Key& key) const;
    int tryToGetIntValue(const Key& key, int defaultValue) const;
    static unsigned int tryToGetUIntValue(QLDictionaryInt* dictionary, const Key& key);
    static unsigned int tryToGetUIntValue(QLDictionaryInt* dictionary, const Key& key, unsigned int defaultValue);
    unsigned int tryToGetUIntValue(const Key& key) const;
    unsigned int tryToGetUIntValue(const Key& key, unsigned int defaultValue) const;
    static int64_t tryToGetInt64Value(QLDictionaryInt* dictionary, const Key& key);
    static int64_t tryToGetInt64Value(QLDictionaryInt* dictionary, const Key& key, int64_t defaultValue);
    int64_t tryToGetInt64Value(const Key& key) const;
    int64_t tryToGetInt64Value(const Key& key, int64_t defaultValue) const;
    static uint64_t tryToGetUInt64Value(QLDictionaryInt* dictionary, const Key& key);
    static uint64_t tryToGetUInt64Value(QLDictionaryInt* dictionary, const Key& key, uint64_t defaultValue);
    uint64_t tryToGetUInt64Value(const Key& key) const;
    uint64_t tryToGetUInt64Value(const Key& key, uint64_t defaultValue) const;
    static float tryToGetFloatValue(QLDictionaryInt* dictionary, const Key& key);
    static float tryToGetFloatValue(QLDictionaryInt* dictionary, const Key& key, float defaultValue);
    float tryToGetFloatValue(const Key& key) const;
    float tryToGetFloatValue(const Key& key, float defaultValue) const;
    static double tryToGetDoubleValue(QLDictionaryInt* dictionary, const Key& key);
    static double tryToGetDoubleValue(QLDictionaryInt* dictionary, const Key& key, double defaultValue);
    double tryToGetDoubleValue(const Key& key) const;
    double tryToGetDoubleValue(const Key& key, double defaultValue) const;
    static bool tryToGetBoolValue(QLDictionaryInt* dictionary, const Key& key);
    static bool tryToGetBoolValue(QLDictionaryInt* dictionary, const Key& key, bool defaultValue);
    bool tryToGetBoolValue(const Key& key) const;
    bool tryToGetBoolValue(const Key& key, bool defaultValue) const;
    // With convert set, a text becomes a new autoreleased number by the number's text rule.
    static QLNumber* tryToGetNumberValue(QLDictionaryInt* dictionary, const Key& key, bool convert);
    static QLNumber* tryToGetNumberValue(QLDictionaryInt* dictionary, const Key& key, QLNumber* defaultValue, bool convert);
    QLNumber* tryToGetNumberValue(const Key& key, bool convert) const;
    QLNumber* tryToGetNumberValue(const Key& key, QLNumber* defaultValue, bool convert) const;
    static QLString* tryToGetStringValue(QLDictionaryInt* dictionary, const Key& key);
    static QLString* tryToGetStringValue(QLDictionaryInt* dictionary, const Key& key, QLString* defaultValue);
    QLString* tryToGetStringValue(const Key& key) const;
    QLString* tryToGetStringValue(const Key& key, QLString* defaultValue) const;
    static QLDictionaryInt* tryToGetDictionaryValue(QLDictionaryInt* dictionary, const Key& key);
    static QLDictionaryInt* tryToGetDictionaryValue(QLDictionaryInt* dictionary, const Key& key, QLDictionaryInt* defaultValue);
    QLDictionaryInt* tryToGetDictionaryValue(const Key& key) const;
    QLDictionaryInt* tryToGetDictionaryValue(const Key& key, QLDictionaryInt* defaultValue) const;
    static QLArray* tryToGetArrayValue(QLDictionaryInt* dictionary, const Key& key);
    static QLArray* tryToGetArrayValue(QLDictionaryInt* dictionary, const Key& key, QLArray* defaultValue);
    QLArray* tryToGetArrayValue(const Key& key) const;
    QLArray* tryToGetArrayValue(const Key& key, QLArray* defaultValue) const;

private:
    engine::Ref* lookup(const Key& key) const { return objectForKey(key); }

    Container m_data;
};

template <typename T>
QLDictionaryInt::QLDictionaryInt(const engine::Map<Key, T*>& map) : m_data(map.size()) {
    set(map);
}

template <typename T>
QLDictionaryInt* QLDictionaryInt::create(const engine::Map<Key, T*>& map) {
    QLDictionaryInt* dictionary = new (std::nothrow) QLDictionaryInt(map);
    if (dictionary) dictionary->autorelease();
    return dictionary;
}

} // namespace quillo2d
