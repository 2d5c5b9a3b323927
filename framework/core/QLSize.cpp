#include "framework/core/QLSize.h"

#include "framework/core/QLAutorelease.h"

namespace quillo2d {

QLSize* QLSize::create(const engine::Size& size) { return newAutoreleased<QLSize>(size); }
QLSize* QLSize::create(float width, float height) { return newAutoreleased<QLSize>(width, height); }

} // namespace quillo2d
