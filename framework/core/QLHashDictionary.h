/*
 * Stores entries through one method, setObjectForKey, which the constructors, create, insert and
 * both merging set forms end up in, so retaining and replacing are decided in one place. Removal
 * takes an entry out of the map first and releases its value after. Typed reads look the value up,
 * through objectForKey in the member forms and through find in the static ones, and leave
 * conversion and default to typedvalue. Returned values from plain lookups are not retained for
 * the caller, who must retain what should outlive its entry.
 */
#pragma once
// The one design behind both dictionaries (text keys and int keys): a hash map that holds one
// reference to each value, never a null one, hands out borrowed pointers and answers typed
// reads with a default. Self is the dictionary class itself, which copies, creation and the
// sub-dictionary getter return.
#include <cstdint>
#include <iterator>
#include <random>
#include <unordered_map>
#include <utility>

#include "engine/base/Map.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "framework/core/QLTypedValue.h"

namespace quillo2d {

class QLNumber;
class QLString;
class QLArray;

// Self is the class that derives from this template, as in QLDictionary :
// QLHashDictionary<std::string, QLDictionary>. That lets the base build, copy and return the
// concrete class without casts at the call site.
template <typename K, typename Self>
class QLHashDictionary : public engine::Ref {
public:
    using Key = K;
    using Container = std::unordered_map<Key, engine::Ref*>;
    using const_iterator = typename Container::const_iterator;

    // The create forms construct a Self, so Self needs the matching constructors. A using
    // declaration inherits those with arguments but not the default one, which the derived class
    // declares itself.
    static Self* create() { return engine::newAutoreleased<Self>(); }
    static Self* create(int capacity) { return engine::newAutoreleased<Self>(capacity); }
    template <typename T>
    static Self* create(const engine::Map<Key, T*>& map) { return engine::newAutoreleased<Self>(map); }
    // A shallow copy: the same value objects, each retained once more; null gives an empty one.
    static Self* create(Self* other) { return engine::newAutoreleased<Self>(other); }

    QLHashDictionary() = default;
    explicit QLHashDictionary(int capacity) {
        // Zero or less reserves nothing; a negative value would become a huge size_t.
        if (capacity > 0) m_data.reserve(static_cast<size_t>(capacity));
    }
    // The map's size serves as the starting bucket count. At the default load factor of 1, that
    // many entries fit without a rehash.
    template <typename T>
    explicit QLHashDictionary(const engine::Map<Key, T*>& map) : m_data(map.size()) { set(map); }
    explicit QLHashDictionary(Self* other) {
        // Null is accepted and leaves the new dictionary empty.
        if (!other) return;
        m_data.reserve(other->size());
        set(other);
    }
    // A member-wise copy would duplicate the pointers without retaining them, and both destructors
    // would then release the same references. Copies go through the Self* constructor instead.
    QLHashDictionary(const QLHashDictionary&) = delete;
    QLHashDictionary& operator=(const QLHashDictionary&) = delete;
    ~QLHashDictionary() override { removeAllObjects(); }

    long count() const { return static_cast<long>(m_data.size()); }
    long size() const { return count(); }
    bool empty() const { return m_data.empty(); }

    // Do not store or remove while walking with these: an insertion may rehash the map, and
    // replacing a value erases its entry and adds a new one.
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    // The new value is retained before the old one is released, so storing the object already
    // under the key keeps it alive; a null value leaves the old one in place.
    void setObjectForKey(engine::Ref* value, const Key& key) {
        if (!value) return;
        // Storing the object that is already there takes its count from 1 to 2 here and back to 1
        // at the release below, without passing zero.
        value->retain();
        auto found = m_data.find(key);
        if (found == m_data.end()) {
            // The reference taken above now belongs to the map.
            m_data.emplace(key, value);
            return;
        }
        // The key may be the stored entry's own, or live in the old value: it is copied before
        // either goes.
        Key kept(key);
        engine::Ref* old = found->second;
        // The entry goes before its value is released, so a destructor that looks up this key
        // finds nothing rather than the dying object.
        m_data.erase(found);
        old->release();
        m_data.emplace(std::move(kept), value);
    }
    void set(engine::Ref* value, const Key& key) { setObjectForKey(value, key); }
    void insert(engine::Ref* value, const Key& key) { setObjectForKey(value, key); }
    // Merges every entry of the source, in its order, overwriting equal keys.
    template <typename T>
    void set(const engine::Map<Key, T*>& map) {
        for (const auto& entry : map) setObjectForKey(entry.second, entry.first);
    }
    void set(Self* other) {
        // Merging into itself would erase and add entries in the very map the loop is walking.
        if (!other || other == this) return;
        for (const auto& entry : *other) setObjectForKey(entry.second, entry.first);
    }

    engine::Ref* objectForKey(const Key& key) const {
        auto found = m_data.find(key);
        // Since null is not stored, a null result means that the key is missing, in agreement with
        // contains.
        return found == m_data.end() ? nullptr : found->second;
    }
    engine::Ref* at(const Key& key) const { return objectForKey(key); }
    engine::Ref* operator[](const Key& key) const { return objectForKey(key); }
    bool contains(const Key& key) const { return m_data.find(key) != m_data.end(); }

    void removeObjectForKey(const Key& key) {
        auto found = m_data.find(key);
        if (found == m_data.end()) return;
        engine::Ref* old = found->second;
        // The key is not read after this point, so a caller may pass a reference to the entry's
        // own key.
        m_data.erase(found);
        old->release();
    }
    void remove(const Key& key) { removeObjectForKey(key); }
    // Values are released only once the map is empty, so a value whose destructor reaches back
    // into this dictionary finds it consistent.
    void removeAllObjects() {
        Container old;
        // m_data is empty from here on. Anything a destructor stores during the loop lands in
        // m_data and is not part of this sweep.
        old.swap(m_data);
        for (auto& entry : old) entry.second->release();
    }
    void clear() { removeAllObjects(); }

    engine::Ref* getRandomObject() const {
        // An empty map would give the distribution the range 0 to -1, which is not allowed.
        if (m_data.empty()) return nullptr;
        // Both bounds are inclusive: three entries give 0, 1 or 2, and a draw of 2 picks the third
        // entry in iteration order.
        std::uniform_int_distribution<long> distribution(0, count() - 1);
        auto entry = m_data.begin();
        // The map's iterators only step forward one at a time, so the cost grows with the number
        // drawn.
        std::advance(entry, distribution(engine::sharedRandomEngine()));
        return entry->second;
    }

    // Each typed read comes in static and member forms. The static ones accept a null dictionary
    // and treat it like a missing key: typedvalue receives a null value in both cases. The forms
    // without a default pass zero, false or null.
    static int tryToGetIntValue(Self* d, const Key& key) { return tryToGetIntValue(d, key, 0); }
    static int tryToGetIntValue(Self* d, const Key& key, int def) { return typedvalue::toInt(find(d, key), def); }
    int tryToGetIntValue(const Key& key) const { return tryToGetIntValue(key, 0); }
    int tryToGetIntValue(const Key& key, int def) const { return typedvalue::toInt(objectForKey(key), def); }

    static unsigned int tryToGetUIntValue(Self* d, const Key& key) { return tryToGetUIntValue(d, key, 0u); }
    static unsigned int tryToGetUIntValue(Self* d, const Key& key, unsigned int def) {
        return typedvalue::toUInt(find(d, key), def);
    }
    unsigned int tryToGetUIntValue(const Key& key) const { return tryToGetUIntValue(key, 0u); }
    unsigned int tryToGetUIntValue(const Key& key, unsigned int def) const {
        return typedvalue::toUInt(objectForKey(key), def);
    }

    static int64_t tryToGetInt64Value(Self* d, const Key& key) { return tryToGetInt64Value(d, key, 0); }
    static int64_t tryToGetInt64Value(Self* d, const Key& key, int64_t def) {
        return typedvalue::toInt64(find(d, key), def);
    }
    int64_t tryToGetInt64Value(const Key& key) const { return tryToGetInt64Value(key, int64_t(0)); }
    int64_t tryToGetInt64Value(const Key& key, int64_t def) const { return typedvalue::toInt64(objectForKey(key), def); }

    static uint64_t tryToGetUInt64Value(Self* d, const Key& key) { return tryToGetUInt64Value(d, key, 0); }
    static uint64_t tryToGetUInt64Value(Self* d, const Key& key, uint64_t def) {
        return typedvalue::toUInt64(find(d, key), def);
    }
    uint64_t tryToGetUInt64Value(const Key& key) const { return tryToGetUInt64Value(key, uint64_t(0)); }
    uint64_t tryToGetUInt64Value(const Key& key, uint64_t def) const {
        return typedvalue::toUInt64(objectForKey(key), def);
    }

    static float tryToGetFloatValue(Self* d, const Key& key) { return tryToGetFloatValue(d, key, 0.0f); }
    static float tryToGetFloatValue(Self* d, const Key& key, float def) { return typedvalue::toFloat(find(d, key), def); }
    float tryToGetFloatValue(const Key& key) const { return tryToGetFloatValue(key, 0.0f); }
    float tryToGetFloatValue(const Key& key, float def) const { return typedvalue::toFloat(objectForKey(key), def); }

    static double tryToGetDoubleValue(Self* d, const Key& key) { return tryToGetDoubleValue(d, key, 0.0); }
    static double tryToGetDoubleValue(Self* d, const Key& key, double def) {
        return typedvalue::toDouble(find(d, key), def);
    }
    double tryToGetDoubleValue(const Key& key) const { return tryToGetDoubleValue(key, 0.0); }
    double tryToGetDoubleValue(const Key& key, double def) const { return typedvalue::toDouble(objectForKey(key), def); }

    static bool tryToGetBoolValue(Self* d, const Key& key) { return tryToGetBoolValue(d, key, false); }
    static bool tryToGetBoolValue(Self* d, const Key& key, bool def) { return typedvalue::toBool(find(d, key), def); }
    bool tryToGetBoolValue(const Key& key) const { return tryToGetBoolValue(key, false); }
    bool tryToGetBoolValue(const Key& key, bool def) const { return typedvalue::toBool(objectForKey(key), def); }

    // With convert set, a text becomes a new autoreleased number by the number's text rule.
    static QLNumber* tryToGetNumberValue(Self* d, const Key& key, bool convert) {
        return tryToGetNumberValue(d, key, nullptr, convert);
    }
    // The default comes before convert here, and the shorter forms drop the default, not convert:
    // a caller has to say whether texts may be turned into numbers.
    static QLNumber* tryToGetNumberValue(Self* d, const Key& key, QLNumber* def, bool convert) {
        return typedvalue::toNumber(find(d, key), def, convert);
    }
    QLNumber* tryToGetNumberValue(const Key& key, bool convert) const { return tryToGetNumberValue(key, nullptr, convert); }
    QLNumber* tryToGetNumberValue(const Key& key, QLNumber* def, bool convert) const {
        return typedvalue::toNumber(objectForKey(key), def, convert);
    }

    // Without a default the fallback is null, so callers must be ready for it.
    static QLString* tryToGetStringValue(Self* d, const Key& key) { return tryToGetStringValue(d, key, nullptr); }
    static QLString* tryToGetStringValue(Self* d, const Key& key, QLString* def) {
        return typedvalue::toString(find(d, key), def);
    }
    QLString* tryToGetStringValue(const Key& key) const { return tryToGetStringValue(key, nullptr); }
    QLString* tryToGetStringValue(const Key& key, QLString* def) const {
        return typedvalue::toString(objectForKey(key), def);
    }

    // Only a dictionary of this same class (or one derived from it).
    static Self* tryToGetDictionaryValue(Self* d, const Key& key) { return tryToGetDictionaryValue(d, key, nullptr); }
    // In the toContainer call, the type of def is what names the wanted class. The shorter forms
    // therefore pass nullptr through this overload, where it becomes a Self*, and not straight to
    // toContainer.
    static Self* tryToGetDictionaryValue(Self* d, const Key& key, Self* def) {
        return typedvalue::toContainer(find(d, key), def);
    }
    Self* tryToGetDictionaryValue(const Key& key) const { return tryToGetDictionaryValue(key, nullptr); }
    Self* tryToGetDictionaryValue(const Key& key, Self* def) const {
        return typedvalue::toContainer(objectForKey(key), def);
    }

    static QLArray* tryToGetArrayValue(Self* d, const Key& key) { return tryToGetArrayValue(d, key, nullptr); }
    // The same toContainer call looks for an array here, because def is a QLArray*.
    static QLArray* tryToGetArrayValue(Self* d, const Key& key, QLArray* def) {
        return typedvalue::toContainer(find(d, key), def);
    }
    QLArray* tryToGetArrayValue(const Key& key) const { return tryToGetArrayValue(key, nullptr); }
    QLArray* tryToGetArrayValue(const Key& key, QLArray* def) const {
        return typedvalue::toContainer(objectForKey(key), def);
    }

private:
    // The static getters rely on this null check; d is not dereferenced anywhere else in them.
    static engine::Ref* find(const Self* d, const Key& key) { return d ? d->objectForKey(key) : nullptr; }

    // Code that changes this map directly must retain what it puts in, and release what it takes
    // out only after the entry is gone.
    Container m_data;
};

} // namespace quillo2d
