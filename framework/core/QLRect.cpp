#include "framework/core/QLRect.h"

#include "framework/core/QLAutorelease.h"

namespace quillo2d {

QLRect* QLRect::create(const engine::Rect& rect) { return newAutoreleased<QLRect>(rect); }

} // namespace quillo2d
