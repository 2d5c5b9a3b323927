/*
 * Starts the process's Java VM on first request and hands it to the engine's JNI helper, which
 * then supplies each calling thread's environment. Both accessors lead to one guarded creation, so
 * threads that race for the first use wait for the same attempt. A failed attempt is not repeated:
 * the VM pointer stays null and later callers get null as well.
 */
#include "support/JvmFixture.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/jni/JniHelper.h"

namespace testsupport {

namespace {
JavaVM* g_vm = nullptr;

void create() {
    // The test classes (probes, test mains) are always there, so a test binary run by hand
    // behaves as under CTest.
    std::string classPath = "-Djava.class.path=" + javaClassesDir() + ":" + KLONDIKE_TEST_JAVA_CLASSES_DIR;
    const char* extra = std::getenv("KLONDIKE_EXTRA_CLASSPATH");
    if (extra && *extra) classPath += std::string(":") + extra;
    std::vector<std::string> options = {classPath, "-Xcheck:jni", "-Xrs", "-Djava.awt.headless=true"};
    std::vector<JavaVMOption> jopts(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        // JNI takes a non-const pointer and no copy is made here, so options must stay alive and
        // unresized until the VM is created.
        jopts[i].optionString = const_cast<char*>(options[i].c_str());
        jopts[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jopts.size());
    args.options = jopts.data();
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "JvmFixture: JNI_CreateJavaVM failed\n");
        g_vm = nullptr;
        return;
    }
    engine::JniHelper::setJavaVM(g_vm);
}
} // namespace

std::string javaClassesDir() {
    const char* dir = std::getenv("KLONDIKE_JAVA_CLASSES");
    if (dir && *dir) return dir;
    return KLONDIKE_JAVA_CLASSES_DIR;
}

JavaVM* jvm() {
    static std::once_flag once;
    std::call_once(once, create);
    return g_vm;
}

JNIEnv* jvmEnv() {
    if (!jvm()) return nullptr;
    return engine::JniHelper::getEnv();
}

} // namespace testsupport
