#pragma once
// The reference-counted object every engine and game object derives from. A new object holds one
// reference; release() destroys it at zero; autorelease() hands one reference to the current
// pool, which the frame loop drains after each frame.
#include <new>
#include <typeinfo>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount; }

private:
    unsigned int m_referenceCount;
};

// Run-time type test: the object is a T (or derives from it).
template <typename T>
inline T* refCast(Ref* ref) { return dynamic_cast<T*>(ref); }
template <typename T>
inline const T* refCast(const Ref* ref) { return dynamic_cast<const T*>(ref); }
template <typename T>
inline bool isKindOf(const Ref* ref) { return ref && dynamic_cast<const T*>(ref) != nullptr; }

// The create(...) convention: a create function answers an autoreleased object, or null. One
// of these four builds it, each with a nothrow allocation.

// Through init: a default-constructed T, then init(args...); null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Through an initialiser, for a class with several init methods: initialise(object) says
// whether the object is usable; null when it says no.
template <typename T, typename Init>
T* createInitialized(Init&& initialise) {
    T* object = new (std::nothrow) T();
    if (object && initialise(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// With constructor arguments, for a class its constructor builds whole; null only when the
// allocation fails.
template <typename T, typename... Args>
T* newAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object) object->autorelease();
    return object;
}

// Adopting a new object: the one reference the caller holds from new (or a new... function)
// goes to the pool; null passes through.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

// Assigns a retained member: retains the new value first so self-assignment is safe.
template <typename T>
inline void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

template <typename T>
inline void safeRelease(T*& member) {
    if (member) {
        member->release();
        member = nullptr;
    }
}

} // namespace engine
