/*
 * Creates boxed 3D points, handed out autoreleased, so whoever keeps one must retain it.
 */
#include "framework/core/QLVec3.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLVec3* QLVec3::create(const engine::Vec3& point) { return engine::newAutoreleased<QLVec3>(point); }
QLVec3* QLVec3::create(float x, float y, float z) { return engine::newAutoreleased<QLVec3>(x, y, z); }

} // namespace quillo2d
