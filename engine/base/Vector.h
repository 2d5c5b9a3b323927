/*
 * Keeps reference counts in step with the slots of a std::vector: an object stored in two slots is
 * retained twice, and each removal gives back one reference. T is the pointer type itself.
 * Removals take the pointer out of storage before releasing it, so a destructor that looks into
 * this vector no longer finds the dying object in that slot. Accessors and iterators hand out
 * pointers without retaining them, and writing through a mutable iterator bypasses the counts.
 */
#pragma once
// An ordered vector of object pointers that owns a reference to each element: insert retains,
// erase, clear and destruction release. A copy holds the same objects, each retained once more.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(size_t capacity) { m_data.reserve(capacity); }
    Vector(const Vector& other) : m_data(other.m_data) { retainAll(); }
    // The references travel with the pointers, so no count changes; the source must end up empty
    // or its destructor would release them a second time.
    Vector(Vector&& other) noexcept : m_data(std::move(other.m_data)) { other.m_data.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The new contents are copied and retained before the old are released. An object held
            // only by these two vectors, or one whose release destroys other, therefore survives
            // the assignment.
            std::vector<T> copy = other.m_data;
            for (T object : copy) object->retain();
            clear();
            m_data.swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            // After clear() this vector is empty, so the swap also leaves other empty.
            m_data.swap(other.m_data);
        }
        return *this;
    }

    size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    size_t capacity() const { return m_data.capacity(); }
    void reserve(size_t n) { m_data.reserve(n); }

    // Out of range (or empty) answers null rather than throwing or reading past the end.
    T at(size_t index) const { return index < m_data.size() ? m_data[index] : nullptr; }
    T operator[](size_t index) const { return at(index); }
    T front() const { return m_data.empty() ? nullptr : m_data.front(); }
    T back() const { return m_data.empty() ? nullptr : m_data.back(); }

    iterator begin() { return m_data.begin(); }
    iterator end() { return m_data.end(); }
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    bool contains(T object) const { return std::find(m_data.begin(), m_data.end(), object) != m_data.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(m_data.begin(), m_data.end(), object);
        return it == m_data.end() ? -1 : static_cast<long>(it - m_data.begin());
    }

    // Null pointers are never stored.
    void pushBack(T object) {
        if (!object) return;
        object->retain();
        m_data.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other.m_data) pushBack(object);
    }
    // An index equal to size() appends; a larger one is ignored, with no retain taken.
    void insert(size_t index, T object) {
        if (!object || index > m_data.size()) return;
        object->retain();
        m_data.insert(m_data.begin() + index, object);
    }
    void popBack() {
        if (m_data.empty()) return;
        T last = m_data.back();
        m_data.pop_back();
        last->release();
    }
    // Removes the first occurrence (or every occurrence); answers whether one was removed.
    bool eraseObject(T object, bool removeAll = false) {
        if (!object) return false;
        bool removed = false;
        for (auto it = m_data.begin(); it != m_data.end();) {
            if (*it == object) {
                it = m_data.erase(it);
                object->release();
                removed = true;
                if (!removeAll) break;
            } else {
                ++it;
            }
        }
        return removed;
    }
    // The position must point at an element, not at end(). Returns the iterator after the removed
    // one, so a loop can go on from it.
    iterator erase(iterator position) {
        T object = *position;
        auto next = m_data.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) {
        if (index >= m_data.size()) return;
        erase(m_data.begin() + index);
    }
    void replace(size_t index, T object) {
        if (!object || index >= m_data.size()) return;
        // Retaining first matters when the slot already holds this object: a count of 1 goes to 2
        // and back to 1, where the opposite order would destroy it.
        object->retain();
        T old = m_data[index];
        m_data[index] = object;
        old->release();
    }
    void swap(size_t a, size_t b) {
        if (a < m_data.size() && b < m_data.size()) std::swap(m_data[a], m_data[b]);
    }
    void reverse() { std::reverse(m_data.begin(), m_data.end()); }
    void clear() {
        // The elements move to a local list first, so code run by a release sees an empty vector
        // and cannot disturb this loop.
        std::vector<T> old;
        old.swap(m_data);
        for (T object : old) object->release();
    }

    const std::vector<T>& data() const { return m_data; }

private:
    void retainAll() {
        for (T object : m_data) object->retain();
    }

    std::vector<T> m_data;
};

} // namespace engine
