#pragma once
// A hash map from keys (text or int) to object pointers that owns a reference to each value,
// with the same rules as Vector: insert retains, erase, clear, replacement and destruction release.
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename K, typename V>
class Map {
public:
    using container = std::unordered_map<K, V>;
    using iterator = typename container::iterator;
    using const_iterator = typename container::const_iterator;

    Map() = default;
    Map(const Map& other) : m_data(other.m_data) { retainAll(); }
    Map(Map&& other) noexcept : m_data(std::move(other.m_data)) { other.m_data.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            container copy = other.m_data;
            for (auto& entry : copy) entry.second->retain();
            clear();
            m_data.swap(copy);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            clear();
            m_data.swap(other.m_data);
        }
        return *this;
    }

    size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }

    iterator begin() { return m_data.begin(); }
    iterator end() { return m_data.end(); }
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }
    iterator find(const K& key) { return m_data.find(key); }
    const_iterator find(const K& key) const { return m_data.find(key); }

    // Null when missing.
    V at(const K& key) const {
        auto it = m_data.find(key);
        return it == m_data.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return m_data.find(key) != m_data.end(); }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(m_data.size());
        for (const auto& entry : m_data) result.push_back(entry.first);
        return result;
    }

    // A null value is not stored; an existing value under the key is released after the new
    // one is retained, so storing the same object again is safe.
    void insert(const K& key, V object) {
        if (!object) return;
        object->retain();
        auto it = m_data.find(key);
        if (it != m_data.end()) {
            V old = it->second;
            it->second = object;
            old->release();
        } else {
            m_data.emplace(key, object);
        }
    }
    bool erase(const K& key) {
        auto it = m_data.find(key);
        if (it == m_data.end()) return false;
        V old = it->second;
        m_data.erase(it);
        old->release();
        return true;
    }
    iterator erase(const_iterator position) {
        V old = position->second;
        auto next = m_data.erase(position);
        old->release();
        return next;
    }
    void clear() {
        container old;
        old.swap(m_data);
        for (auto& entry : old) entry.second->release();
    }

    const container& data() const { return m_data; }

private:
    void retainAll() {
        for (auto& entry : m_data) entry.second->retain();
    }

    container m_data;
};

template <typename V>
using StringMap = Map<std::string, V>;
template <typename V>
using IntMap = Map<int, V>;

} // namespace engine
