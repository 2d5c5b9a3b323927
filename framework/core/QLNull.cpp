#include "framework/core/QLNull.h"

#include "framework/core/QLAutorelease.h"

namespace quillo2d {

QLNull* QLNull::create() { return newAutoreleased<QLNull>(); }

} // namespace quillo2d
