/*
 * Translates each report into a static call on the analytics host class. Most reports go through a
 * private helper chosen by argument types, which supplies the matching JNI signature; setUserLevel
 * and the events with parameters call JniHelper directly. A parameter map has no counterpart in
 * these signatures, so it is first split into two parallel string arrays.
 */
#include "platform/analytics/UmengManager_Android.h"

#include <vector>

#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {
const char* const kClass = "Analysis/Umeng/UmengManager";

// The keys and the values at the same index, in the map's ascending key order.
void split(const UmengParams& params, std::vector<std::string>& keys, std::vector<std::string>& values) {
    // The final size is known, so both vectors allocate once. An empty map leaves both empty.
    keys.reserve(params.size());
    values.reserve(params.size());
    // Both pushes belong to the same entry, which keeps the indexes aligned: {a: 1, b: 2} becomes
    // keys [a, b] and values [1, 2].
    for (const auto& entry : params) {
        keys.push_back(entry.first);
        values.push_back(entry.second);
    }
}
} // namespace

// Serves the four level reports and the plain event, which all send one string.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, const std::string& a) {
    JniHelper::callStaticVoidMethod(kClass, method, "(Ljava/lang/String;)V", a);
}
// Chosen when the second argument is a float, as in the short pay. With an int there, overload
// resolution takes the "(FI)V" helper instead, and the host is asked for a different method.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, float a, float b) {
    JniHelper::callStaticVoidMethod(kClass, method, "(FF)V", static_cast<jfloat>(a), static_cast<jfloat>(b));
}
// The signature lists the arguments in order: float, string, float, int. Changing the order here
// means changing the string too, since nothing compares them at compile time.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, float a, const std::string& b, float c,
                                                   int d) {
    JniHelper::callStaticVoidMethod(kClass, method, "(FLjava/lang/String;FI)V", static_cast<jfloat>(a), b,
                                    static_cast<jfloat>(c), static_cast<jint>(d));
}
// Shared by buy and use, whose host methods take the same types.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, const std::string& a, float b, int c) {
    JniHelper::callStaticVoidMethod(kClass, method, "(Ljava/lang/String;FI)V", a, static_cast<jfloat>(b),
                                    static_cast<jint>(c));
}
// Used by the coin bonus, whose type is an int; the casts keep the arguments at the JNI types the
// signature names.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, float a, int b) {
    JniHelper::callStaticVoidMethod(kClass, method, "(FI)V", static_cast<jfloat>(a), static_cast<jint>(b));
}
// The item bonus needs this form: its value and its type are two separate ints at the end, easily
// swapped unnoticed.
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, const std::string& a, float b, int c, int d) {
    JniHelper::callStaticVoidMethod(kClass, method, "(Ljava/lang/String;FII)V", a, static_cast<jfloat>(b),
                                    static_cast<jint>(c), static_cast<jint>(d));
}
void UmengManager_Android::jniCallStaticVoidMethod(const char* method, const std::string& a, const std::string& b) {
    JniHelper::callStaticVoidMethod(kClass, method, "(Ljava/lang/String;Ljava/lang/String;)V", a, b);
}

// The only report that sends a lone int, so it names its signature here without a helper.
void UmengManager_Android::setUserLevel(int level) {
    JniHelper::callStaticVoidMethod(kClass, "setUserLevel", "(I)V", static_cast<jint>(level));
}
void UmengManager_Android::startLevel(const std::string& level) { jniCallStaticVoidMethod("startLevel", level); }
void UmengManager_Android::finishLevel(const std::string& level) { jniCallStaticVoidMethod("finishLevel", level); }
void UmengManager_Android::failLevel(const std::string& level) { jniCallStaticVoidMethod("failLevel", level); }
void UmengManager_Android::exitLevel(const std::string& level) { jniCallStaticVoidMethod("exitLevel", level); }
void UmengManager_Android::pay(float money, float coins) { jniCallStaticVoidMethod("pay", money, coins); }
void UmengManager_Android::pay(float money, const std::string& item, float number, int source) {
    jniCallStaticVoidMethod("pay", money, item, number, source);
}
void UmengManager_Android::buy(const std::string& item, float price, int amount) {
    jniCallStaticVoidMethod("buy", item, price, amount);
}
void UmengManager_Android::use(const std::string& item, float price, int amount) {
    jniCallStaticVoidMethod("use", item, price, amount);
}
void UmengManager_Android::bonus(float coins, int type) { jniCallStaticVoidMethod("bonus", coins, type); }
void UmengManager_Android::bonus(const std::string& item, float count, int value, int type) {
    jniCallStaticVoidMethod("bonus", item, count, value, type);
}
// The host's "event" is overloaded as well: all four forms use that one name and are told apart by
// signature.
void UmengManager_Android::event(const std::string& id) { jniCallStaticVoidMethod("event", id); }
void UmengManager_Android::event(const std::string& id, const std::string& label) {
    jniCallStaticVoidMethod("event", id, label);
}
void UmengManager_Android::event(const std::string& id, const UmengParams& params) {
    // These vectors are locals that last until the call below has returned.
    std::vector<std::string> keys, values;
    split(params, keys, values);
    JniHelper::callStaticVoidMethod(kClass, "event", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V", id,
                                    keys, values);
}
void UmengManager_Android::event(const std::string& id, const UmengParams& params, int value) {
    std::vector<std::string> keys, values;
    split(params, keys, values);
    // Same two arrays as the form above, with a trailing "I" in the signature for the extra
    // number.
    JniHelper::callStaticVoidMethod(kClass, "event", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;I)V",
                                    id, keys, values, static_cast<jint>(value));
}
