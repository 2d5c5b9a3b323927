/*
 * Makes autoreleased size boxes from an engine size or a separate width and height.
 */
#include "framework/core/QLSize.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLSize* QLSize::create(const engine::Size& size) { return engine::newAutoreleased<QLSize>(size); }
QLSize* QLSize::create(float width, float height) { return engine::newAutoreleased<QLSize>(width, height); }

} // namespace quillo2d
