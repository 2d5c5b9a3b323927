/*
 * Captures the host's uptime at construction, so two objects made apart measure the time between
 * them.
 */
#include "framework/core/QLDateBoot.h"

#include "engine/base/Ref.h"
#include "framework/core/QLDateBoot_Android.h"

namespace quillo2d {

QLDateBoot* QLDateBoot::now() { return engine::newAutoreleased<QLDateBoot>(); }

QLDateBoot::QLDateBoot() : m_seconds(QLDateBoot_Android::getSystemRealUpTime()) {}

} // namespace quillo2d
