/*
 * Keeps a manual count in each object, which deletes itself when the last reference is released.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::Ref() : m_referenceCount(1) {}

Ref::~Ref() = default;

void Ref::retain() { ++m_referenceCount; }

void Ref::release() {
    if (m_referenceCount == 0) {
        log("Warning: release of an object whose reference count is already 0");
        return;
    }
    // The object may be gone after this, so no member may be touched below.
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
