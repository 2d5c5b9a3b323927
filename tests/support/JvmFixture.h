#pragma once
// One JVM per test process (a process can create only one), running the Java stand-in with
// -Xcheck:jni. The engine's JNI helper is pointed at it.
#include <jni.h>

#include <string>

namespace testsupport {

// The calling thread's environment, creating the JVM on first use; null (with a logged reason)
// when no JVM can be created.
JNIEnv* jvmEnv();
JavaVM* jvm();
// The folder the Java stand-in's classes were compiled into.
std::string javaClassesDir();

} // namespace testsupport
