#include "framework/core/QLDateBoot.h"

#include "framework/core/QLAutorelease.h"
#include "framework/core/QLDateBoot_Android.h"

namespace quillo2d {

QLDateBoot* QLDateBoot::now() { return newAutoreleased<QLDateBoot>(); }

QLDateBoot::QLDateBoot() : m_seconds(QLDateBoot_Android::getSystemRealUpTime()) {}

} // namespace quillo2d
