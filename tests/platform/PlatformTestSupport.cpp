/*
 * Connects tests to a Java host running in the same process. C++ entry points are registered on
 * the Java classes, so that Java can call down, while calls going up are written down by a Java
 * recorder and read back here as lines of text. Tests bind the natives first, clear the recorder
 * just before the step they examine, then compare the lines. EventLog does the same for events
 * sent through the event centre.
 */
#include "platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "framework/core/QLEventCenter.h"
#include "framework/core/QLNumber.h"
#include "platform/PlatformEntryPoints.h"
#include "support/JvmFixture.h"

using engine::JniHelper;

namespace platformtest {

namespace {
// One row of the binding table: the class in JNI's slash form, the Java method name, its JNI
// signature and the C++ function.
struct Native {
    const char* cls;
    const char* name;
    const char* signature;
    void* function;
};

// The cast is needed because RegisterNatives takes untyped pointers. The compiler therefore can't
// check a function against its signature; the two must be kept in step by hand.
#define NATIVE(cls, name, sig, fn) {cls, name, sig, reinterpret_cast<void*>(&fn)}
// Name and signature must match the Java declaration exactly or the row won't bind. For example,
// "(Ljava/lang/String;IZ)V" would be a string, an int and a boolean, returning nothing.
const Native kNatives[] = {
    NATIVE("Ads/AdManager", "jniAdVideoCompleted", "(I)V", Java_Ads_AdManager_jniAdVideoCompleted),
    NATIVE("Ads/AdManager", "jniAdVideoDidCache", "(I)V", Java_Ads_AdManager_jniAdVideoDidCache),
    NATIVE("Ads/AdManager", "jniAdVideoDidCacheFailed", "()V", Java_Ads_AdManager_jniAdVideoDidCacheFailed),
    NATIVE("Ads/AdManager", "jniAdVideoDidShow", "(I)V", Java_Ads_AdManager_jniAdVideoDidShow),
    NATIVE("Ads/AdManager", "jniAdVideoDidShowFailed", "(I)V", Java_Ads_AdManager_jniAdVideoDidShowFailed),
    NATIVE("Ads/AdManager", "jniAdVideoDidDismiss", "(I)V", Java_Ads_AdManager_jniAdVideoDidDismiss),
    NATIVE("Ads/AdManager", "jniAdInterstitialDidCache", "(I)V", Java_Ads_AdManager_jniAdInterstitialDidCache),
    NATIVE("Ads/AdManager", "jniAdInterstitialDidShow", "(I)V", Java_Ads_AdManager_jniAdInterstitialDidShow),
    NATIVE("Ads/AdManager", "jniAdInterstitialDidDismiss", "(I)V", Java_Ads_AdManager_jniAdInterstitialDidDismiss),
    NATIVE("Ads/AdBanner", "jniAdBannerDidGetHeight", "(F)V", Java_Ads_AdBanner_jniAdBannerDidGetHeight),
    NATIVE("Ads/AdBanner", "jniAdBannerWillDisplay", "()V", Java_Ads_AdBanner_jniAdBannerWillDisplay),
    NATIVE("Ads/AdBanner", "jniAdBannerWillDismiss", "()V", Java_Ads_AdBanner_jniAdBannerWillDismiss),
    NATIVE("IAP/IAPManager", "jniIsConsumableProduct", "(Ljava/lang/String;)Z", Java_IAP_IAPManager_jniIsConsumableProduct),
    NATIVE("IAP/IAPManager", "jniUpdateAllPricesSuccess", "([Ljava/lang/String;[Ljava/lang/String;)V",
           Java_IAP_IAPManager_jniUpdateAllPricesSuccess),
    NATIVE("IAP/IAPManager", "jniUpdateAllPricesFailed", "()V", Java_IAP_IAPManager_jniUpdateAllPricesFailed),
    NATIVE("IAP/IAPManager", "jniPurchaseCompleted", "(Ljava/lang/String;Ljava/lang/String;Z)V",
           Java_IAP_IAPManager_jniPurchaseCompleted),
    NATIVE("IAP/IAPManager", "jniPurchaseCompletedQuantity", "(Ljava/lang/String;Ljava/lang/String;IZ)V",
           Java_IAP_IAPManager_jniPurchaseCompletedQuantity),
    NATIVE("IAP/IAPManager", "jniPurchaseCompletedMutiProducts", "([Ljava/lang/String;Ljava/lang/String;IZ)V",
           Java_IAP_IAPManager_jniPurchaseCompletedMutiProducts),
    NATIVE("IAP/IAPManager", "jniPurchaseFailed", "(Ljava/lang/String;I)V", Java_IAP_IAPManager_jniPurchaseFailed),
    NATIVE("Analysis/Umeng/UmengManager", "getLevelExitID", "()Ljava/lang/String;",
           Java_Analysis_Umeng_UmengManager_getLevelExitID),
    NATIVE("Analysis/ThinkingAnalytics/TAConstant", "jniGetChannel", "()Ljava/lang/String;",
           Java_Analysis_ThinkingAnalytics_TAConstant_jniGetChannel),
    NATIVE("Analysis/Firebase/FirebaseConfig", "jniFirebaseConfigDidUpdate", "()V",
           Java_Analysis_Firebase_FirebaseConfig_jniFirebaseConfigDidUpdate),
    NATIVE("Global/GlobalConfig", "jniGameTarget", "()I", Java_Global_GlobalConfig_jniGameTarget),
    NATIVE("Global/GlobalConfig", "jniUmengKey", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniUmengKey),
    NATIVE("Global/GlobalConfig", "jniTAAppID", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniTAAppID),
    NATIVE("Global/GlobalConfig", "jniTAServerUrl", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniTAServerUrl),
    NATIVE("Global/GlobalConfig", "jniGooglePlayBillingBase64Key", "()Ljava/lang/String;",
           Java_Global_GlobalConfig_jniGooglePlayBillingBase64Key),
    NATIVE("Global/GlobalConfig", "jniAdmobAppID", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniAdmobAppID),
    NATIVE("Global/GlobalConfig", "jniAdmobInterstitialID", "()Ljava/lang/String;",
           Java_Global_GlobalConfig_jniAdmobInterstitialID),
    NATIVE("Global/GlobalConfig", "jniAdmobVideoID", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniAdmobVideoID),
    NATIVE("Global/GlobalConfig", "jniAdmobBannerID", "()Ljava/lang/String;", Java_Global_GlobalConfig_jniAdmobBannerID),
    NATIVE("Global/GlobalConfig", "jniAdIronSourceAppKey", "()Ljava/lang/String;",
           Java_Global_GlobalConfig_jniAdIronSourceAppKey),
};
#undef NATIVE

const char* const kRecorder = "Quillo2D/Host/CallRecorder";
const char* const kScript = "Quillo2D/Host/HostScript";
} // namespace

// Registers the rows one at a time and returns how many succeeded, so a missing class or method
// costs only its own row.
int bindAvailableNatives(JNIEnv* env) {
    int bound = 0;
    for (const Native& n : kNatives) {
        jclass c = env->FindClass(n.cls);
        // The clear stands first so that it runs even when the class is null: a failed FindClass
        // leaves an exception pending, and most JNI calls are not allowed until it is gone.
        if (JniHelper::clearException(env) || !c) continue;
        JNINativeMethod method{const_cast<char*>(n.name), const_cast<char*>(n.signature), n.function};
        if (env->RegisterNatives(c, &method, 1) == JNI_OK) ++bound;
        // A method that isn't found also leaves an exception pending, which would spoil the next
        // turn's FindClass.
        JniHelper::clearException(env);
        // Local references otherwise last until control returns to Java, so a loop run from native
        // code would pile them up.
        env->DeleteLocalRef(c);
    }
    return bound;
}

bool bindNatives() {
    JNIEnv* env = testsupport::jvmEnv();
    if (!env) return false;
    // Bound once per process, with the count kept for later calls. The null check comes before it,
    // so a missing JVM isn't remembered as a count of zero. A short count fails the running test
    // but still returns true.
    static const int bound = bindAvailableNatives(env);
    EXPECT_EQ(bound, static_cast<int>(sizeof(kNatives) / sizeof(kNatives[0]))) << "every entry binds by its name";
    return true;
}

std::string calls() { return JniHelper::callStaticStringMethod(kRecorder, "joined", "()Ljava/lang/String;"); }

// Splits the recorder's joined text at newlines, in the order given; empty text yields an empty
// list.
std::vector<std::string> callLines() {
    std::vector<std::string> lines;
    std::istringstream in(calls());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Resets three separate pieces of Java state: the recorded calls, the scripted answers and the
// store. Clearing the recorder alone would let one test's answers or purchases reach the next.
void clearCalls() {
    JniHelper::callStaticVoidMethod(kRecorder, "clear", "()V");
    JniHelper::callStaticVoidMethod(kScript, "reset", "()V");
    JniHelper::callStaticVoidMethod("IAP/IAPManager", "resetStore", "()V");
}

// Counts lines that contain the text, not occurrences within a line. A short text can match
// several methods: "staticInit" finds both "AdManager.staticInit(1)" and
// "IAPManager.staticInit()".
size_t countCalls(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : callLines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

void setAnswer(const std::string& method, bool value) {
    JniHelper::callStaticVoidMethod(kScript, "setAnswer", "(Ljava/lang/String;Z)V", method, value);
}

void throwOnNextHostCall() { JniHelper::callStaticVoidMethod(kScript, "throwOnNextCall", "()V"); }

void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

// Writes one line per event: the name alone without data, "name:3" for a number holding 3,
// "name:<object>" for other data. m_target serves only as the identity under which the listeners
// are added, so that one call can remove them all.
EventLog::EventLog(const std::vector<std::string>& names) : m_target(new engine::Ref()) {
    for (const std::string& name : names) {
        // The name is captured by copy because the callback outlives the loop and may outlive the
        // caller's list.
        quillo2d::QLEventCenter::sharedInstance()->addListener(name, m_target, [this, name](quillo2d::QLEvent* event) {
            engine::Ref* data = event ? event->getUserData() : nullptr;
            std::string line = name;
            if (auto* number = dynamic_cast<quillo2d::QLNumber*>(data)) {
                line += ":" + std::to_string(number->intValue());
            } else if (data) {
                line += ":<object>";
                // Held so that the object stays alive after the event is over; clear() gives the
                // reference back.
                data->retain();
                m_objects.push_back(data);
            }
            m_lines.push_back(line);
        });
    }
}

// The listeners go first: their callbacks hold this object's address, and an event arriving after
// its end would write into freed memory.
EventLog::~EventLog() {
    quillo2d::QLEventCenter::sharedInstance()->removeListener(m_target);
    m_target->release();
    clear();
}

// Releases each held object once and then empties the list, so calling it again, as the destructor
// may, releases nothing twice.
void EventLog::clear() {
    m_lines.clear();
    for (engine::Ref* o : m_objects) o->release();
    m_objects.clear();
}

} // namespace platformtest
