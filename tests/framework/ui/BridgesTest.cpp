// The native helpers reaching the Java stand-in in a real JVM, and the framework's native entry
// points called from Java threads.
#include <gtest/gtest.h>

#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "framework/ui/QLAppHelper.h"
#include "framework/ui/QLDeviceHelper.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLLocalizedString.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLSystemAlert.h"
#include "framework/ui/QLSystemMessage.h"
#include "support/JvmFixture.h"
#include "UiTestSupport.h"

extern "C" {
// The framework's entry points, declared with C linkage so that the fixture can take their
// addresses. Names and parameters must match the definitions, as the linker does not check C
// parameter types.
JNIEXPORT jstring JNICALL Java_Quillo2D_Localization_QLLocalizedString_jniGetLocalizedString(JNIEnv*, jclass, jstring,
                                                                                          jstring);
JNIEXPORT void JNICALL Java_Quillo2D_Utility_QLSystemAlertHelper_jniAlertCallback(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_Quillo2D_Utility_QLAppHelper_jniExitGame(JNIEnv*, jclass);
}

using namespace quillo2d;
using engine::JniHelper;

namespace {
// The recorder keeps a log of calls that reached the host side; the probe calls back into native
// code from Java threads.
const char* const kRecorder = "Quillo2D/Host/CallRecorder";
const char* const kProbe = "testsupport/UiBridgeProbe";

// Returns the whole log as one text, which the tests search for entries of the form
// Class.method(arguments).
std::string calls() { return JniHelper::callStaticStringMethod(kRecorder, "joined", "()Ljava/lang/String;"); }
void clearCalls() { JniHelper::callStaticVoidMethod(kRecorder, "clear", "()V"); }

// Ties a native method of a Java class to a function in this program. The signature must match the
// Java declaration exactly or registration fails. The casts are needed because JNINativeMethod has
// non-const fields, and the class reference is dropped by hand since no Java frame returns here to
// free it.
void bind(JNIEnv* env, const char* cls, const char* name, const char* sig, void* fn) {
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(sig), fn};
    ASSERT_EQ(env->RegisterNatives(c, &method, 1), JNI_OK) << name;
    env->DeleteLocalRef(c);
}

class Bridges : public ::testing::Test {
protected:
    // Runs once before the suite's first test; the bindings stay with the Java classes for the
    // later ones.
    static void SetUpTestSuite() {
        JNIEnv* env = testsupport::jvmEnv();
        ASSERT_NE(env, nullptr);
        bind(env, "Quillo2D/Localization/QLLocalizedString", "jniGetLocalizedString",
             "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
             reinterpret_cast<void*>(&Java_Quillo2D_Localization_QLLocalizedString_jniGetLocalizedString));
        bind(env, "Quillo2D/Utility/QLSystemAlertHelper", "jniAlertCallback", "(II)V",
             reinterpret_cast<void*>(&Java_Quillo2D_Utility_QLSystemAlertHelper_jniAlertCallback));
        bind(env, "Quillo2D/Utility/QLAppHelper", "jniExitGame", "()V",
             reinterpret_cast<void*>(&Java_Quillo2D_Utility_QLAppHelper_jniExitGame));
    }
    void SetUp() override {
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        // The log is shared by the process, so it is emptied to keep earlier calls out of a test's
        // searches.
        clearCalls();
    }
    // Most JNI calls are not allowed while an exception is pending, so one left behind would
    // disturb the next test.
    void TearDown() override { EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck()); }
};
} // namespace

// First in the file: the insets are asked of the host once per process.
TEST_F(Bridges, SafeAreaFromTheCutoutInsets) {
    JNIEnv* env = testsupport::jvmEnv();
    // The insets must be scripted before the first safe-edge call below, because the answer is
    // kept from then on.
    jintArray insets = env->NewIntArray(4);
    const jint values[] = {45, 27, 54, 90}; // bottom, left, right, top in frame pixels
    env->SetIntArrayRegion(insets, 0, 4, values);
    JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", false, true, insets);
    env->DeleteLocalRef(insets);
    // Insets in frame pixels become design units after the letterbox bars are taken off. At scale
    // 1080 / 480 = 2.25 the top is 90 / 2.25 = 40. In the taller frame the design covers 1152 x
    // 2.25 = 2592 of 2640 pixels, leaving bars of 24, so the top is (90 - 24) / 2.25, about 29.3,
    // and the bottom (45 - 24) / 2.25, about 9.3.
    struct Case {
        float w, h;
        float top, bottom, left, right;
    } cases[] = {
        {1080, 2340, 40, 20, 12, 24},         // design 480 x 1040 fills the frame, scale 2.25
        {1080, 2640, 66 / 2.25f, 21 / 2.25f, 12, 24}, // 480 x 1152 letterboxed: 24 pixels above and below
    };
    for (const auto& c : cases) {
        uitest::useFrame(c.w, c.h);
        std::string name = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        EXPECT_NEAR(QLResolutionManager::getSafeTopEdge(), c.top, 1e-3) << name;
        EXPECT_NEAR(QLResolutionManager::getSafeBottomEdge(), c.bottom, 1e-3) << name;
        EXPECT_NEAR(QLResolutionManager::getSafeLeftEdge(), c.left, 1e-3) << name;
        EXPECT_NEAR(QLResolutionManager::getSafeRightEdge(), c.right, 1e-3) << name;
    }
    std::string log = calls();
    // The first and last occurrence coincide only if there is at most one. Both searches also
    // agree when there is none, so the check after this one rules that out.
    EXPECT_EQ(log.find("QLDeviceHelper.getSafeInsets()"), log.rfind("QLDeviceHelper.getSafeInsets()"))
        << "asked once:\n" << log;
    EXPECT_NE(log.find("QLDeviceHelper.getSafeInsets()"), std::string::npos);
}

// Before any lookup: the device language is worked out once per process.
TEST_F(Bridges, TraditionalChineseDeviceStartsInTraditionalChinese) {
    class ChineseDevice : public engine::Application {
    public:
        bool applicationDidFinishLaunching() override { return true; }
    } app;
    app.setDeviceLanguage("zh_TW");
    // The first flag makes the host report a traditional Chinese system. It has to be set before
    // the language manager is first asked.
    JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", true, false, static_cast<jintArray>(nullptr));
    QLLanguageManager::sharedInstance()->setSupportLanguage(
        {kQLLanguageEnglish, kQLLanguageSimpleChinese, kQLLanguageTraditionalChinese});
    EXPECT_EQ(QLLanguageManager::systemLanguage(), kQLLanguageTraditionalChinese);
    EXPECT_EQ(QLLanguageManager::currentGameLanguage(), kQLLanguageTraditionalChinese);
    EXPECT_NE(calls().find("QLDeviceHelper.isChineseTraditionalSystem()"), std::string::npos) << calls();

    JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", false, false, static_cast<jintArray>(nullptr));
    // The engine has a single value for Chinese, so the host decides between the two scripts. This
    // mapping asks again on each call: with the flag now off, the same value gives simplified
    // Chinese.
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::CHINESE), kQLLanguageSimpleChinese);
    // The current language is shared by the process, so the test does not leave it on Chinese.
    QLLanguageManager::sharedInstance()->setCurrentGameLanguage(kQLLanguageEnglish);
}

TEST_F(Bridges, AppHelperCallsReachTheHostWithTheirArguments) {
    // Scripts the host's answers: version, name, the review flag and the installed flag, in that
    // order.
    JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLAppHelper", "script", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                                    "2.3.1", "Klondike", true, false);
    EXPECT_EQ(QLAppHelper::appVersion(), "2.3.1");
    EXPECT_EQ(QLAppHelper::appName(), "Klondike");
    EXPECT_TRUE(QLAppHelper::isSupportInAppReview());
    EXPECT_FALSE(QLAppHelper::isInstalledApp("com.example.other"));
    QLAppHelper::openInAppUrl("https://example.com/terms");
    {
        class Browser : public engine::Application {
        public:
            bool applicationDidFinishLaunching() override { return true; }
        } app;
        // The application object is not passed in; being constructed and in scope is enough for it
        // to receive the address. The space and semicolon would show any splitting or escaping on
        // the way.
        QLAppHelper::openUrl("https://example.com/a b;c");
        ASSERT_EQ(app.getOpenedURLs().size(), 1u);
        EXPECT_EQ(app.getOpenedURLs()[0], "https://example.com/a b;c") << "the address reaches the application object whole";
    }
    QLAppHelper::showStore("first", "second");
    QLAppHelper::showContactEmail();
    for (int i = 0; i < 3; ++i) QLAppHelper::exitGame();
    QLSystemMessage::create("saved")->show();
    std::string log = calls();
    // The mail's subject is put together from the scripted name and version, so this entry also
    // shows that both answers were used.
    for (const char* expected : {"QLAppHelper.openInAppUrl(https://example.com/terms)", "QLAppHelper.showStore(first, second)",
                                 "QLAppHelper.showContactEmail(support@example.com, Klondike Android V2.3.1, \n\n\n\n)",
                                 "QLSystemMessageHelper.showMessage(saved)"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nin:\n" << log;
    size_t exits = 0;
    // Counts the entries by searching on from one past the last match; a plain find could not tell
    // one exit from three.
    for (size_t at = log.find("QLAppHelper.exitGame()"); at != std::string::npos; at = log.find("QLAppHelper.exitGame()", at + 1))
        ++exits;
    EXPECT_EQ(exits, 1u) << "only the first exit reaches the host";
}

TEST_F(Bridges, AlertsGetIdsInOrderAndRunTheirPressedButtonOnTheRenderThread) {
    int pressed = -1;
    QLSystemAlert* first = QLSystemAlert::create("t1", "m1");
    first->addButton("OK", [&](QLSystemAlert*, QLSystemAlertButton*) { pressed = 10; });
    QLSystemAlert* second = QLSystemAlert::create("t2", "m2");
    second->addButton("Yes", [&](QLSystemAlert* a, QLSystemAlertButton* b) {
        EXPECT_EQ(a->getTitle(), "t2");
        EXPECT_EQ(b->getTitle(), "Yes");
        pressed = 20;
    });
    second->addButton("No", nullptr);
    first->show();
    second->show();
    // Ids count up from 0, so the second alert has id 1. This rests on no alert having been shown
    // earlier in the process. Button titles travel as one text joined by a bar, and a press comes
    // back as the alert's id and the button's index.
    EXPECT_NE(calls().find("QLSystemAlertHelper.showAlert(1, t2, m2, Yes|No)"), std::string::npos) << calls();
    // Measured as a starting point, so the checks below compare differences, not absolute counts.
    size_t pending = QLSystemAlertHelper_Android::pendingAlertCount();

    JniHelper::callStaticVoidMethod(kProbe, "pressOnThread", "(II)V", 1, 0);
    EXPECT_EQ(pressed, -1) << "nothing runs on the Java thread";
    // The test's own thread stands in for the render thread and runs what the Java thread queued.
    engine::RenderThreadQueue::shared().runPending();
    EXPECT_EQ(pressed, 20);
    EXPECT_EQ(QLSystemAlertHelper_Android::pendingAlertCount(), pending - 1);

    pressed = -1;
    // Alert 1 went with its first press, so a second press finds nothing and is ignored. The next
    // line presses alert 0 at an index it does not have.
    JniHelper::callStaticVoidMethod(kProbe, "pressOnThread", "(II)V", 1, 0);
    JniHelper::callStaticVoidMethod(kProbe, "pressOnThread", "(II)V", 0, 7); // no such button
    engine::RenderThreadQueue::shared().runPending();
    EXPECT_EQ(pressed, -1);
    EXPECT_EQ(QLSystemAlertHelper_Android::pendingAlertCount(), pending - 2) << "the alert goes even without a button";
}

TEST_F(Bridges, AHostThatThrowsWhileShowingAnAlertLeavesNoPendingException) {
    JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLSystemAlertHelper", "scriptFailure", "(Z)V", true);
    QLSystemAlert* alert = QLSystemAlert::create("t", "m");
    alert->addButton("OK", nullptr);
    alert->show();
    // show has to clear the Java exception before it returns. The log entry checked next proves
    // that the host was really called, so the failure path was taken.
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
    EXPECT_NE(calls().find("QLSystemAlertHelper.showAlert("), std::string::npos) << calls();
}

TEST_F(Bridges, ExitFromTheHostEndsTheLoopOnTheRenderThread) {
    // The request arrives on a Java thread and takes effect only once the queue has run, followed
    // by a frame here. The director stays ended afterwards, and the test below runs no frames.
    JniHelper::callStaticVoidMethod(kProbe, "exitOnThread", "()V");
    engine::RenderThreadQueue::shared().runPending();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(Bridges, StringLookupsFromAJavaThreadWhileTheLanguageChanges) {
    testsupport::ScratchFolder scratch("bridge");
    const std::string& root = scratch.path();
    engine::FileUtils::getInstance()->setResourceRoot(root);
    // The table is named without a language; the lookup puts -En, -Zh or -Zht before the extension
    // to find the file.
    const std::string table = "Text/Test/Test.plist";
    // One key with a different value in each language, so an answer tells which table it came
    // from.
    uitest::writeFile(root + "Text/Test/Test-En.plist", uitest::stringTable("<key>k</key><string>english</string>"));
    uitest::writeFile(root + "Text/Test/Test-Zh.plist", uitest::stringTable("<key>k</key><string>simple</string>"));
    uitest::writeFile(root + "Text/Test/Test-Zht.plist", uitest::stringTable("<key>k</key><string>traditional</string>"));
    QLLanguageManager* languages = QLLanguageManager::sharedInstance();
    languages->setCurrentGameLanguage(kQLLanguageEnglish);

    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "lookupOnThread", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                "k", table),
              "english");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "lookupOnThread", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                "missing", table),
              "");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "lookupOnThread", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                "", table),
              "");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "lookupNullsOnThread", "()Ljava/lang/String;"), "")
        << "null key and table read as empty";

    // Starts 3000 lookups on a Java thread and returns at once, so that they overlap with the
    // language changes below.
    JniHelper::callStaticVoidMethod(kProbe, "startLookups", "(Ljava/lang/String;Ljava/lang/String;I)V", "k", table, 3000);
    const QLLanguageType cycle[] = {kQLLanguageSimpleChinese, kQLLanguageTraditionalChinese, kQLLanguageEnglish};
    // Ends when the lookups are done or after 300 changes, whichever comes first.
    for (int i = 0; i < 300 && JniHelper::callStaticBooleanMethod(kProbe, "lookupsRunning", "()Z"); ++i) {
        languages->setCurrentGameLanguage(cycle[i % 3]);
        EXPECT_FALSE(languages->getCurrentGameLanguage() == kQLLanguageNone);
        // A lookup from this thread as well, so both threads use the string tables while the
        // language changes.
        QLLocalizedString::sharedInstance()->getLocalizedString("k", table);
    }
    std::string answers = JniHelper::callStaticStringMethod(kProbe, "joinLookups", "()Ljava/lang/String;");
    // Empty parts are kept on purpose: a lookup caught between two languages that came back empty
    // would fail the check instead of vanishing in the split.
    for (const std::string& answer : QLString::componentsSeparatedByStringV(answers, "|", false))
        EXPECT_TRUE(answer == "english" || answer == "simple" || answer == "traditional") << answers;
    // The resource root and the loaded tables are shared by the process, so both are reset to keep
    // this test's strings from reaching later lookups.
    engine::FileUtils::getInstance()->setResourceRoot("");
    QLLocalizedString::clearCache();
    std::system(("rm -rf " + root).c_str());
}
