// Remote configuration and the build constants handed to the host, whose values never reach
// the log.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/config/GameKeys.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "platform/remoteconfig/FirebaseConfig.h"
#include "platform/PlatformTestSupport.h"
#include "support/JvmFixture.h"

using engine::JniHelper;

namespace {
class RemoteConfig : public ::testing::Test {
protected:
    // The natives are bound once, before the first test, because the Java probe's calls depend on
    // them.
    static void SetUpTestSuite() { ASSERT_TRUE(platformtest::bindNatives()); }
    // Host calls recorded by an earlier test are dropped, so a check for an empty call list sees
    // just the current test's.
    void SetUp() override { platformtest::clearCalls(); }
    // A Java exception left pending is charged to the test that caused it instead of disturbing
    // the next one's JNI calls.
    void TearDown() override { EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck()); }
};

// Splits the probe's answer at each bar and keeps empty fields, so positions stay fixed. Empty
// text gives no parts at all.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '|')) parts.push_back(part);
    // getline reports no field after a final bar: "2|x|" yields "2" and "x" and then stops, so the
    // empty third field is added here.
    if (!text.empty() && text.back() == '|') parts.push_back("");
    return parts;
}

// Entries must not be empty: find returns 0 for an empty string, not npos, and the log check would
// then fail on every line.
const char* const kSettings[] = {kUmengKey,     kTAAppID,      kTAServerUrl,         kGooglePlayBillingBase64Key,
                                 kAdmobAppID,   kAdmobInterstitialID, kAdmobVideoID, kAdmobBannerID,
                                 kGameApplicationID};
} // namespace

TEST_F(RemoteConfig, TheHostReadsTheBuildConstantsOnItsOwnThread) {
    std::vector<std::string> answers = split(JniHelper::callStaticStringMethod(
        "testsupport/PlatformProbe", "globalConfigOnThread", "()Ljava/lang/String;"));
    // One leading field plus the nine cases below. The assertion is fatal because the code after
    // it indexes answers without checking.
    ASSERT_EQ(answers.size(), 10u);
    const std::string unit = "ca-app-pub-[0-9]{16}/[0-9]{10}";
    struct Case {
        const char* name;
        const char* value;
        std::string form;
    } cases[] = {
        {"umeng key", kUmengKey, "[0-9a-f]{24}"},
        {"TA app id", kTAAppID, "[0-9a-f]{32}"},
        {"TA server", kTAServerUrl, "https://[^/]+/"},
        {"billing key", kGooglePlayBillingBase64Key, "[A-Za-z0-9+/=]{392}"},
        {"app id", kAdmobAppID, "ca-app-pub-[0-9]{16}~[0-9]{10}"},
        {"interstitial", kAdmobInterstitialID, unit},
        {"video", kAdmobVideoID, unit},
        {"banner", kAdmobBannerID, unit},
        {"second network", kAdIronSourceAppKey, ""},
    };
    EXPECT_EQ(answers[0], "2");
    // The table starts at the second field, so case 0 is compared with answers[1] and case 8 with
    // answers[9].
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        EXPECT_EQ(answers[i + 1], cases[i].value) << cases[i].name;
        // regex_match must cover the whole string, so a value that is one character short or has a
        // stray space fails too.
        EXPECT_TRUE(std::regex_match(answers[i + 1], std::regex(cases[i].form))) << cases[i].name;
    }
}

TEST_F(RemoteConfig, NoSettingReachesTheLog) {
    engine::LogCapture capture;
    JniHelper::callStaticStringMethod("testsupport/PlatformProbe", "globalConfigOnThread", "()Ljava/lang/String;");
    JniHelper::callStaticVoidMethod("testsupport/PlatformProbe", "configUpdatedOnThread", "()V");
    // The update is delivered during a frame, so one is run while the capture is still open to
    // catch what its handling logs.
    platformtest::frame();
    for (const std::string& line : capture.lines())
        for (const char* setting : kSettings) EXPECT_EQ(line.find(setting), std::string::npos) << line;
}

TEST_F(RemoteConfig, QueriesGiveTheirEmptyAnswersAndAnUpdateIsPostedWithoutACache) {
    FirebaseConfig::updateConfig();
    EXPECT_EQ(FirebaseConfig::getStringForKey(kFirebaseConfigKeyLatestClientVersion), "");
    EXPECT_FALSE(FirebaseConfig::getBoolForKey("k"));
    EXPECT_EQ(FirebaseConfig::getLongForKey("k"), 0);
    EXPECT_EQ(FirebaseConfig::getIntForKey("k"), 0);
    EXPECT_EQ(FirebaseConfig::getDoubleForKey("k"), 0.0);
    EXPECT_EQ(FirebaseConfig::getFloatForKey("k"), 0.0f);
    EXPECT_FALSE(FirebaseConfig::isNewVersionAvailable(true));
    EXPECT_EQ(FirebaseConfig::getLatestVersion(), nullptr);
    EXPECT_EQ(FirebaseConfig::getConfigCache(), nullptr);
    EXPECT_EQ(platformtest::calls(), "") << "nothing is asked of the host";

    // Listening starts before the update is sent, so an event delivered too early would be seen by
    // the next check.
    platformtest::EventLog log({kFirebaseConfigCallbackEventDidUpdate});
    JniHelper::callStaticVoidMethod("testsupport/PlatformProbe", "configUpdatedOnThread", "()V");
    // The Java call has returned but no event has arrived: the update is queued and waits for the
    // next frame.
    EXPECT_TRUE(log.lines().empty());
    platformtest::frame();
    // Comparing the whole list also proves that one update gives exactly one event.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{kFirebaseConfigCallbackEventDidUpdate}));
}
