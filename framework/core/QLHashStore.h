#pragma once
// The retaining hash-map operations both dictionaries share: one reference per stored value,
// the new value retained before an old one is released.
#include <random>
#include <unordered_map>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"

namespace quillo2d {
namespace hashstore {

template <typename Key>
using Store = std::unordered_map<Key, engine::Ref*>;

template <typename Key>
void set(Store<Key>& store, engine::Ref* value, const Key& key) {
    if (!value) return;
    value->retain();
    auto found = store.find(key);
    if (found != store.end()) {
        engine::Ref* old = found->second;
        store.erase(found);
        old->release();
    }
    store.emplace(key, value);
}

template <typename Key>
void remove(Store<Key>& store, const Key& key) {
    auto found = store.find(key);
    if (found == store.end()) return;
    engine::Ref* old = found->second;
    store.erase(found);
    old->release();
}

// Values are released only once the map is empty, so a value whose destructor reaches back
// into this container finds it consistent.
template <typename Key>
void clear(Store<Key>& store) {
    Store<Key> old;
    old.swap(store);
    for (auto& entry : old) entry.second->release();
}

template <typename Key>
engine::Ref* randomValue(const Store<Key>& store) {
    if (store.empty()) return nullptr;
    std::uniform_int_distribution<long> distribution(0, static_cast<long>(store.size()) - 1);
    auto entry = store.begin();
    std::advance(entry, distribution(engine::sharedRandomEngine()));
    return entry->second;
}

template <typename Key>
engine::Ref* find(const Store<Key>& store, const Key& key) {
    auto found = store.find(key);
    return found == store.end() ? nullptr : found->second;
}

} // namespace hashstore
} // namespace quillo2d
