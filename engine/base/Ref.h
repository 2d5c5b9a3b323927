#pragma once
// The reference-counted object every engine and game object derives from. A new object holds one
// reference; release() destroys it at zero; autorelease() hands one reference to the current
// pool, which the frame loop drains after each frame.
#include <new>
#include <typeinfo>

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

// The create(...) convention: nothrow allocation, init, autorelease; null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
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
