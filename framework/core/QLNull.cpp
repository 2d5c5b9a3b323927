/*
 * Creates null markers, a new autoreleased object on each call.
 */
#include "framework/core/QLNull.h"

#include "engine/base/Ref.h"

namespace quillo2d {

QLNull* QLNull::create() { return engine::newAutoreleased<QLNull>(); }

} // namespace quillo2d
