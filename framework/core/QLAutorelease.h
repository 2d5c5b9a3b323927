#pragma once
// The framework's create(...) convention for classes built by their constructors: nothrow
// allocation, then autorelease; null when the allocation fails.
#include <new>
#include <utility>

namespace quillo2d {

template <typename T, typename... Args>
T* newAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object) object->autorelease();
    return object;
}

} // namespace quillo2d
