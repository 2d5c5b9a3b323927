/*
 * Gives native code the JNI environment of the calling thread and wraps common work done through
 * it. setJavaVM must come first: until then getEnv answers null and method lookups fail.
 * getStaticMethodInfo and finish are a pair around a Java call, while the converters move strings
 * and arrays across and answer empty or null when they fail. Java exceptions are cleared here
 * rather than left pending, since most JNI calls are not allowed while one is.
 */
#include "engine/jni/JniHelper.h"

#include <pthread.h>

#include <atomic>

#include "engine/base/Log.h"
#include "engine/base/Utf.h"

namespace engine {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// A thread the helper attached is detached when it ends: a dead thread left attached keeps the
// JVM from shutting down and leaks its Java thread object.
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

// Thread-key destructors run on the ending thread itself, which is the one DetachCurrentThread
// acts on.
void detachOnExit(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&g_detachKey, detachOnExit); }
} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

// The environment belongs to the calling thread and must not be handed to another.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
            // Only threads attached here get the key's value, so threads Java already knew are not
            // detached by it. The value must be non-null, or the destructor does not run.
            pthread_once(&g_detachKeyOnce, makeDetachKey);
            pthread_setspecific(g_detachKey, env);
            return env;
        }
        log("JniHelper: failed to attach the current thread");
        return nullptr;
    }
    log("JniHelper: failed to get the JNI environment");
    return nullptr;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature) {
    info = JniMethodInfo();
    if (!classPath || !name || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(classPath);
    if (clearException(env) || !cls) {
        log("JniHelper: class %s not found", classPath);
        if (cls) env->DeleteLocalRef(cls);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env) || !method) {
        log("JniHelper: static method %s %s of %s not found", name, signature, classPath);
        env->DeleteLocalRef(cls);
        return false;
    }
    // On success the class is a local reference that finish has to release; a failed lookup leaves
    // info as reset above.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::finish(JniMethodInfo& t) {
    bool threw = clearException(t.env);
    if (threw) log("JniHelper: a Java exception was thrown and cleared");
    if (t.classID) t.env->DeleteLocalRef(t.classID);
    // Cleared so that a second finish does not delete the same reference again.
    t.classID = nullptr;
    // True tells the caller that the Java call threw, so its result must not be used.
    return threw;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    // Java's own UTF-8 form differs for supplementary characters; go through UTF-16.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return std::string();
    }
    std::u32string utf32;
    utf32.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Half a pair on its own is no character, so the replacement character stands in for
            // it.
            c = 0xFFFD;
        }
        utf32.push_back(c);
    }
    env->ReleaseStringChars(text, chars);
    std::string out;
    utf32ToUtf8(utf32, out);
    return out;
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u32string utf32;
    // Text that is not valid UTF-8 becomes an empty Java string, not a partial one.
    if (!utf8ToUtf32(text, utf32)) utf32.clear();
    std::u16string utf16;
    utf16.reserve(utf32.size());
    for (char32_t c : utf32) {
        if (c >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
            c -= 0x10000;
            utf16.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    jstring result = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (clearException(env)) return nullptr;
    return result;
}

jobjectArray JniHelper::newStringArray(JNIEnv* env, const std::vector<std::string>& texts) {
    if (!env) return nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    if (clearException(env) || !stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (clearException(env) || !array) return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring s = newStringUTF(env, texts[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // Released on each round, because local references otherwise pile up until control returns
        // to Java, and a long list could exhaust their table.
        if (s) env->DeleteLocalRef(s);
        if (clearException(env)) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
    }
    return array;
}

// A null array, an empty one and a failed copy all give an empty vector, so the caller cannot tell
// them apart.
std::vector<int> JniHelper::intArrayToVector(JNIEnv* env, jintArray array) {
    if (!env || !array) return {};
    jsize length = env->GetArrayLength(array);
    std::vector<int> result(static_cast<size_t>(length));
    if (length > 0) env->GetIntArrayRegion(array, 0, length, reinterpret_cast<jint*>(result.data()));
    if (clearException(env)) return {};
    return result;
}

std::vector<std::string> JniHelper::stringArrayToVector(JNIEnv* env, jobjectArray array) {
    if (!env || !array) return {};
    jsize length = env->GetArrayLength(array);
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        jobject element = env->GetObjectArrayElement(array, i);
        if (clearException(env)) return {};
        // A null element becomes an empty string, which keeps positions equal to those in the Java
        // array. The cast is unchecked: the elements must be Java strings.
        result.push_back(jstring2string(env, static_cast<jstring>(element)));
        if (element) env->DeleteLocalRef(element);
    }
    return result;
}

} // namespace engine
