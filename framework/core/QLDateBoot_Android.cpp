/*
 * Calls a static method of the Java class, whose "()D" signature means no arguments and a double
 * result.
 */
#include "framework/core/QLDateBoot_Android.h"

#include "engine/jni/JniHelper.h"

namespace quillo2d {

double QLDateBoot_Android::getSystemRealUpTime() {
    return engine::JniHelper::callStaticDoubleMethod(kClassPath, "getSystemRealUpTime", "()D");
}

} // namespace quillo2d
