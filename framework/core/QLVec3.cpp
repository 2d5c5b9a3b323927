#include "framework/core/QLVec3.h"

#include "framework/core/QLAutorelease.h"

namespace quillo2d {

QLVec3* QLVec3::create(const engine::Vec3& point) { return newAutoreleased<QLVec3>(point); }
QLVec3* QLVec3::create(float x, float y, float z) { return newAutoreleased<QLVec3>(x, y, z); }

} // namespace quillo2d
