#pragma once
// Calls into the Java side. The JavaVM comes from JNI_OnLoad or from a host that created it;
// without one (the desktop host) every call answers its default. Every call clears a pending
// Java exception, deletes its local references and answers its default on failure.
#include <jni.h>

#include <string>
#include <vector>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr; // a local reference, deleted by the call helpers
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    // False (and no pending exception) when the class or the method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);

    // Clears and logs a pending exception; answers whether there was one.
    static bool clearException(JNIEnv* env);

    static std::string jstring2string(JNIEnv* env, jstring text);
    // A new local reference; null for a null env.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);
    static jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& texts);
    static std::vector<int> intArrayToVector(JNIEnv* env, jintArray array);
    static std::vector<std::string> stringArrayToVector(JNIEnv* env, jobjectArray array);

    // Static calls by result kind. Arguments are C++ values: std::string and const char* become
    // Java strings, std::vector<std::string> a String[]; the rest pass as they are.
    template <typename... Ts>
    static void callStaticVoidMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return;
        LocalRefs refs(t.env);
        t.env->CallStaticVoidMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        finish(t);
    }
    template <typename... Ts>
    static bool callStaticBooleanMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return false;
        LocalRefs refs(t.env);
        jboolean r = t.env->CallStaticBooleanMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        return finish(t) ? false : r == JNI_TRUE;
    }
    template <typename... Ts>
    static int callStaticIntMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return 0;
        LocalRefs refs(t.env);
        jint r = t.env->CallStaticIntMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        return finish(t) ? 0 : static_cast<int>(r);
    }
    template <typename... Ts>
    static long long callStaticLongMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return 0;
        LocalRefs refs(t.env);
        jlong r = t.env->CallStaticLongMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        return finish(t) ? 0 : static_cast<long long>(r);
    }
    template <typename... Ts>
    static float callStaticFloatMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return 0.0f;
        LocalRefs refs(t.env);
        jfloat r = t.env->CallStaticFloatMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        return finish(t) ? 0.0f : static_cast<float>(r);
    }
    template <typename... Ts>
    static double callStaticDoubleMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return 0.0;
        LocalRefs refs(t.env);
        jdouble r = t.env->CallStaticDoubleMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        return finish(t) ? 0.0 : static_cast<double>(r);
    }
    template <typename... Ts>
    static std::string callStaticStringMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return std::string();
        LocalRefs refs(t.env);
        jobject r = t.env->CallStaticObjectMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        if (finish(t)) return std::string();
        std::string result = jstring2string(t.env, static_cast<jstring>(r));
        if (r) t.env->DeleteLocalRef(r);
        return result;
    }
    template <typename... Ts>
    static std::vector<int> callStaticIntArrayMethod(const char* classPath, const char* name, const char* sig, Ts... xs) {
        JniMethodInfo t;
        if (!getStaticMethodInfo(t, classPath, name, sig)) return {};
        LocalRefs refs(t.env);
        jobject r = t.env->CallStaticObjectMethod(t.classID, t.methodID, convert(t.env, refs, xs)...);
        if (finish(t)) return {};
        std::vector<int> result = intArrayToVector(t.env, static_cast<jintArray>(r));
        if (r) t.env->DeleteLocalRef(r);
        return result;
    }

private:
    // Local references made for the arguments of one call, deleted when the call ends.
    class LocalRefs {
    public:
        explicit LocalRefs(JNIEnv* env) : m_env(env) {}
        ~LocalRefs() {
            for (jobject o : m_refs)
                if (o) m_env->DeleteLocalRef(o);
        }
        LocalRefs(const LocalRefs&) = delete;
        LocalRefs& operator=(const LocalRefs&) = delete;
        template <typename T>
        T keep(T o) {
            m_refs.push_back(o);
            return o;
        }

    private:
        JNIEnv* m_env;
        std::vector<jobject> m_refs;
    };

    static jstring convert(JNIEnv* env, LocalRefs& refs, const std::string& x) {
        return refs.keep(newStringUTF(env, x));
    }
    static jstring convert(JNIEnv* env, LocalRefs& refs, const char* x) {
        return refs.keep(newStringUTF(env, x ? x : ""));
    }
    static jobjectArray convert(JNIEnv* env, LocalRefs& refs, const std::vector<std::string>& x) {
        return refs.keep(newStringArray(env, x));
    }
    static jboolean convert(JNIEnv*, LocalRefs&, bool x) { return x ? JNI_TRUE : JNI_FALSE; }
    template <typename T>
    static T convert(JNIEnv*, LocalRefs&, T x) { return x; }

    // Deletes the class reference and clears an exception; answers whether the call threw.
    static bool finish(JniMethodInfo& t);
};

} // namespace engine
