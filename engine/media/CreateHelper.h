#pragma once
// The create convention for classes with several initialisers: nothrow allocation, the given
// initialisation, autorelease; null when it fails.
#include <new>

namespace engine {

template <typename T, typename Init>
T* createInitialized(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
