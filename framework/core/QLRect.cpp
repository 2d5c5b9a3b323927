/*
 * Makes autoreleased boxes that hold an engine rectangle by value.
 */
#include "framework/core/QLRect.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLRect* QLRect::create(const engine::Rect& rect) { return engine::newAutoreleased<QLRect>(rect); }

} // namespace quillo2d
