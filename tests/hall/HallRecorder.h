#pragma once
// What the Java stand-in recorded of the core's calls, for the hall's JVM tests.
#include <string>

#include "engine/jni/JniHelper.h"

namespace halltest {

inline std::string calls() {
    return engine::JniHelper::callStaticStringMethod("Quillo2D/Host/CallRecorder", "joined", "()Ljava/lang/String;");
}
inline void clearCalls() { engine::JniHelper::callStaticVoidMethod("Quillo2D/Host/CallRecorder", "clear", "()V"); }
inline size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

} // namespace halltest
