/*
 * Forwards the application calls to static methods of one Java class through JNI, keeps the
 * support address and ends the app. Ending takes a round trip: exitGame asks the host, the host
 * calls back into jniExitGame, and that stops the main loop on the render thread. The exit flag
 * and the address are the state shared between callers; the first is atomic and the second is
 * guarded by a mutex.
 */
#include "framework/ui/QLAppHelper.h"

#include <atomic>
#include <mutex>

#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "framework/ui/QLEngineBridge.h"
#include "framework/ui/QLLocalizedString.h"

namespace quillo2d {

namespace {
// Written with slashes, as JNI looks classes up. It must agree with the name of the exported
// function at the end.
const char* const kAppHelperClass = "Quillo2D/Utility/QLAppHelper";
const char* const kFrameworkVersion = "Quillo2D 1.1.4";
// The build's support address; the host may replace it at launch.
const char* const kContactEmail = "support@example.com";

// Set once and not reset, so the process can ask for its end one time only.
std::atomic<bool> g_exitRequested{false};

// Built on first use, as is the address below, so a call during static initialisation elsewhere
// still finds both ready.
std::mutex& contactMutex() {
    static std::mutex m;
    return m;
}
std::string& contactEmail() {
    static std::string address = kContactEmail;
    return address;
}
} // namespace

std::string Quillo2DVersion() { return kFrameworkVersion; }

std::string QLAppHelper::appVersion() { return QLAppHelper_Android::appVersion(); }
std::string QLAppHelper::appName() { return QLAppHelper_Android::appName(); }
// The one call of this class that goes through the engine bridge instead of QLAppHelper_Android.
void QLAppHelper::openUrl(const std::string& url) { enginebridge::openURL(url); }
void QLAppHelper::openInAppUrl(const std::string& url) { QLAppHelper_Android::openInAppUrl(url); }
bool QLAppHelper::isSupportInAppReview() { return QLAppHelper_Android::isSupportInAppReview(); }
void QLAppHelper::tryToOpenInAppReview() { QLAppHelper_Android::tryToOpenInAppReview(); }
void QLAppHelper::showStoreRate() { QLAppHelper_Android::showStoreRate(); }
void QLAppHelper::showContactEmail() { QLAppHelper_Android::showContactEmail(); }
void QLAppHelper::exitGame() { QLAppHelper_Android::exitGame(); }
bool QLAppHelper::isInstalledApp(const std::string& appId) { return QLAppHelper_Android::isInstalledApp(appId); }
void QLAppHelper::openInstalledApp(const std::string& appId) { QLAppHelper_Android::openInstalledApp(appId); }
void QLAppHelper::showStore(const std::string& first, const std::string& second) {
    QLAppHelper_Android::showStore(first, second);
}

std::string QLAppHelper_Android::appVersion() {
    // The signature must match the Java method exactly: no arguments, a String back. A mismatch
    // shows up only at run time, when the method is looked up.
    return engine::JniHelper::callStaticStringMethod(kAppHelperClass, "getAppVersion", "()Ljava/lang/String;");
}

std::string QLAppHelper_Android::appName() {
    return engine::JniHelper::callStaticStringMethod(kAppHelperClass, "getAppName", "()Ljava/lang/String;");
}

void QLAppHelper_Android::openInAppUrl(const std::string& url) {
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "openInAppUrl", "(Ljava/lang/String;)V", url);
}

bool QLAppHelper_Android::isSupportInAppReview() {
    return engine::JniHelper::callStaticBooleanMethod(kAppHelperClass, "isSupportInAppReview", "()Z");
}

void QLAppHelper_Android::tryToOpenInAppReview() {
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "tryToOpenInAppReview", "()V");
}

void QLAppHelper_Android::showStoreRate() {
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "showStoreRate", "()V");
}

void QLAppHelper_Android::showContactEmail() {
    QLLocalizedString* strings = QLLocalizedString::sharedInstance();
    // For an app named Demo at version 1.2 this starts "Demo Android V1.2". The localized text
    // follows directly, so any space between them has to come from that text.
    std::string subject = appName() + " Android V" + appVersion() +
                          strings->getLocalizedStringThreadSafe("Support", kQLLocalizedDefaultPlist);
    // Four line breaks leave three empty lines between the two texts.
    std::string body = strings->getLocalizedStringThreadSafe("SupportMessage", kQLLocalizedDefaultPlist) +
                       "\n\n\n\n" +
                       strings->getLocalizedStringThreadSafe("SupportMessageKeep", kQLLocalizedDefaultPlist);
    // All three arguments are strings, so the signature would not catch a swap: the order is
    // address, subject, body.
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "showContactEmail",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                            getContactEmail(), subject, body);
}

void QLAppHelper_Android::exitGame() {
    // exchange() answers the previous value, so of several threads calling at once exactly one
    // sees false and goes on.
    if (g_exitRequested.exchange(true)) return;
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "exitGame", "()V");
}

bool QLAppHelper_Android::isInstalledApp(const std::string& appId) {
    return engine::JniHelper::callStaticBooleanMethod(kAppHelperClass, "isInstalledApp", "(Ljava/lang/String;)Z", appId);
}

void QLAppHelper_Android::openInstalledApp(const std::string& appId) {
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "openInstalledApp", "(Ljava/lang/String;)V", appId);
}

void QLAppHelper_Android::showStore(const std::string& first, const std::string& second) {
    engine::JniHelper::callStaticVoidMethod(kAppHelperClass, "showStore", "(Ljava/lang/String;Ljava/lang/String;)V",
                                            first, second);
}

void QLAppHelper_Android::setContactEmail(const std::string& address) {
    std::lock_guard<std::mutex> lock(contactMutex());
    contactEmail() = address;
}

std::string QLAppHelper_Android::getContactEmail() {
    // The lock is held until the returned copy has been made, so a setContactEmail on another
    // thread cannot change the text halfway.
    std::lock_guard<std::mutex> lock(contactMutex());
    return contactEmail();
}

} // namespace quillo2d

// The host asks the engine to end its main loop; the loop belongs to the render thread.
extern "C" JNIEXPORT void JNICALL Java_Quillo2D_Utility_QLAppHelper_jniExitGame(JNIEnv*, jclass) {
    // JNI finds this function by its exported name, which spells out the Java package, class and
    // method; renaming either side alone breaks the link.
    engine::runOnRenderThread([] { quillo2d::enginebridge::endMainLoop(); });
}
