// The ads bridge against the host stand-in in a real JVM: what reaches the host and when, the
// host's reports as render-thread events, the reward listener and the banner height.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/records/DataManager.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/core/QLEventCenter.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdBannerCallback.h"
#include "platform/ads/AdInterstitialCallback.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/remoteconfig/FirebaseConfig.h"
#include "platform/PlatformTestSupport.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"

using engine::JniHelper;
using platformtest::callLines;
using platformtest::calls;
using platformtest::EventLog;
using platformtest::frame;

namespace {
// Slash-separated class name, as JniHelper expects it for a static call. The probe methods whose
// names end in OnThread make their reports away from the render thread, so a test has to run
// frame() before it can see their events.
const char* const kProbe = "testsupport/PlatformProbe";

// EventLog hears the names listed here and no others, so an event left out would be posted without
// leaving a line and a comparison of the whole log could not notice it. The order of the lines
// comes from the arrival of the events.
const std::vector<std::string> kVideoEvents = {
    kAdVideoCallbackEventCompleted,   kAdVideoCallbackEventDidCache,   kAdVideoCallbackEventDidCacheFailed,
    kAdVideoCallbackEventDidShow,     kAdVideoCallbackEventDidShowFailed, kAdVideoCallbackEventDidDismiss,
    kAdInterstitialCallbackEventDidCache, kAdInterstitialCallbackEventDidShow,
    kAdInterstitialCallbackEventDidDismiss, kAdBannerCallbackEventWillDisplay, kAdBannerCallbackEventWillDismiss,
    kFirebaseConfigCallbackEventDidUpdate,
};

class Ads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder is set before DataManager starts for the first time, so that no saved
        // purchase or setting of an earlier run is loaded.
        testsupport::useFreshWritablePath();
        ASSERT_TRUE(platformtest::bindNatives());
        // Done for the suite and not inside a test: clearCalls() in SetUp wipes the recorded
        // version question, and the first test can then expect an empty record.
        DataManager::sharedInstance(); // its first start asks the host for the version
    }
    void SetUp() override {
        platformtest::clearCalls();
        AppSettings* settings = DataManager::sharedAppSettings();
        ASSERT_NE(settings, nullptr);
        // These two values are the base state behind the expected lines: with the sound on, the
        // flag in the recorded calls reads "false", and without removed ads the interstitial calls
        // get through. The records outlive a single test, so they are set again each time.
        settings->setIsBackgroundSoundOn(true);
        DataManager::sharedAppInfo()->setIsAdRemoved(false);
    }
    // A Java exception left pending would disturb the JNI calls of the next test, so it is
    // reported where it arose. The listener is static state and would otherwise carry a dialog's
    // pointer into the next test.
    void TearDown() override {
        EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
        AdVideoCallback::setListener(nullptr);
    }
};

// A dialog that offers a video, following the rule in AdVideoCallback.h.
class VideoDialog : public engine::Ref {
public:
    // The counter belongs to the test and must outlive the dialog, which holds it by reference.
    explicit VideoDialog(int& paid) : m_paid(paid) {
        // The lambda compares the listener when the event arrives, not when the video was
        // requested, so of several dialogs hearing the same event the one holding the claim at
        // that moment counts it. It captures this, hence close() has to run before the last
        // release.
        quillo2d::QLEventCenter::sharedInstance()->addListener(kAdVideoCallbackEventCompleted, this,
                                                               [this](quillo2d::QLEvent*) {
                                                                   if (AdVideoCallback::getListener() == this) ++m_paid;
                                                               });
    }
    ~VideoDialog() override {
        // Without the comparison, a dialog that dies late would take the claim away from the one
        // that replaced it, and that one's finished video would pay nothing.
        if (AdVideoCallback::getListener() == this) AdVideoCallback::setListener(nullptr);
    }
    void showAnimationEnded() { AdVideoCallback::setListener(this); }
    bool watchVideo() {
        // Claimed again although the dialog claimed when it opened: another dialog may have taken
        // the claim since then, or cleared it on its way out.
        AdVideoCallback::setListener(this);
        return AdManager::showAdVideo();
    }
    // Ends the event subscription but leaves the claim alone; the destructor gives that up.
    void close() { quillo2d::QLEventCenter::sharedInstance()->removeListener(this); }

private:
    int& m_paid;
};
} // namespace

// First in the program: the bridge has not been started yet.
TEST_F(Ads, NeitherRemovedAdsNorAVideoQueryStartTheBridge) {
    DataManager::sharedAppInfo()->setIsAdRemoved(true);
    AdManager::prepareInterstitial();
    EXPECT_FALSE(AdManager::showInterstitial());
    EXPECT_FALSE(AdManager::isInited()) << "removed ads do not start the bridge";
    EXPECT_EQ(calls(), "");
    DataManager::sharedAppInfo()->setIsAdRemoved(false);

    // Ads are allowed from here on, so the missing staticInit shows that a query by itself starts
    // nothing, while its question still reaches the host.
    platformtest::setAnswer("AdManager.staticIsAdVideoCached", true);
    EXPECT_TRUE(AdManager::isAdVideoCached());
    EXPECT_FALSE(AdManager::isInited());
    EXPECT_EQ(calls(), "AdManager.staticIsAdVideoCached()");

    // Clearing drops the scripted answer as well. The result of showAdVideo() below is therefore
    // ignored, and just the order of the calls is compared.
    platformtest::clearCalls();
    AdManager::prepareAdVideo();
    AdManager::showAdVideo();
    EXPECT_EQ(callLines(), (std::vector<std::string>{"AdManager.staticInit(1)", "AdManager.staticPrepareAdVideo(false)",
                                                     "AdManager.staticShowAdVideo(false)"}))
        << "started once, before the first request";
}

TEST_F(Ads, RemovedAdsSuppressInterstitialsAndTheBannerButNeverVideos) {
    DataManager::sharedAppInfo()->setIsAdRemoved(true);
    // Both answers are scripted as true, so the false from showInterstitial() has to come from the
    // removed-ads check and not from the host.
    platformtest::setAnswer("AdManager.staticShowInterstitial", true);
    platformtest::setAnswer("AdManager.staticShowAdVideo", true);
    AdManager::prepareInterstitial();
    EXPECT_FALSE(AdManager::showInterstitial());
    AdBanner::showBanner();
    EXPECT_EQ(calls(), "") << "no host call at all";
    AdManager::prepareAdVideo();
    EXPECT_TRUE(AdManager::showAdVideo());
    // No staticInit appears because the bridge was already started by an earlier test of this
    // program. Run alone, this test would see that line first.
    EXPECT_EQ(callLines(), (std::vector<std::string>{"AdManager.staticPrepareAdVideo(false)",
                                                     "AdManager.staticShowAdVideo(false)"}));

    DataManager::sharedAppInfo()->setIsAdRemoved(false);
    platformtest::clearCalls();
    // Scripted anew, since clearCalls() above has reset the answers.
    platformtest::setAnswer("AdManager.staticShowInterstitial", true);
    AdManager::prepareInterstitial();
    EXPECT_TRUE(AdManager::showInterstitial());
    AdBanner::showBanner();
    AdBanner::dismissBanner();
    EXPECT_EQ(callLines(), (std::vector<std::string>{"AdManager.staticPrepareInterstitial(false)",
                                                     "AdManager.staticShowInterstitial(false)",
                                                     "AdBanner.staticShowBanner()", "AdBanner.staticDismissBanner()"}));
}

TEST_F(Ads, TheMusicOffFlagFollowsTheSettingAtEachCall) {
    AppSettings* settings = DataManager::sharedAppSettings();
    // The flag is the inverse of the setting: sound off is sent as "true". The setting changes
    // between preparing and showing, so a value remembered from the prepare calls would wrongly
    // give "true" in the last two lines as well.
    settings->setIsBackgroundSoundOn(false);
    AdManager::prepareAdVideo();
    AdManager::prepareInterstitial();
    settings->setIsBackgroundSoundOn(true);
    AdManager::showAdVideo();
    AdManager::showInterstitial();
    EXPECT_EQ(callLines(), (std::vector<std::string>{"AdManager.staticPrepareAdVideo(true)",
                                                     "AdManager.staticPrepareInterstitial(true)",
                                                     "AdManager.staticShowAdVideo(false)",
                                                     "AdManager.staticShowInterstitial(false)"}));
}

TEST_F(Ads, AMissingOrThrowingHostAnswersFalse) {
    // With the answer scripted as true, a false result can be due to nothing but the exception.
    platformtest::setAnswer("AdManager.staticShowAdVideo", true);
    platformtest::throwOnNextHostCall();
    EXPECT_FALSE(AdManager::showAdVideo());
    // The bridge has to clear the exception itself; left pending, it would spoil the following
    // call, which is expected to succeed.
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
    EXPECT_TRUE(AdManager::showAdVideo()) << "the next call goes through again";
    platformtest::setAnswer("AdBanner.staticIsBannerDisplaying", true);
    platformtest::throwOnNextHostCall();
    EXPECT_FALSE(AdBanner::isBannerDisplaying());
}

TEST_F(Ads, EveryHostReportBecomesItsEventAtTheNextFrame) {
    EventLog log(kVideoEvents);
    // The 7 is the number the reports carry and comes back after the colon. The events expected
    // without a colon bring no user data.
    JniHelper::callStaticVoidMethod(kProbe, "allAdEventsOnThread", "(I)V", 7);
    JniHelper::callStaticVoidMethod(kProbe, "configUpdatedOnThread", "()V");
    // Both JNI calls have returned by now, so the reports were made and are waiting for the next
    // frame.
    EXPECT_TRUE(log.lines().empty()) << "nothing runs on the host's thread";
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "kAdVideoCallbackEventCompleted:7", "kAdVideoCallbackEventDidCache:7",
                               "kAdVideoCallbackEventDidCacheFailed", "kAdVideoCallbackEventDidShow:7",
                               "kAdVideoCallbackEventDidShowFailed:7", "kAdVideoCallbackEventDidDismiss:7",
                               "kAdInterstitialCallbackEventDidCache:7", "kAdInterstitialCallbackEventDidShow:7",
                               "kAdInterstitialCallbackEventDidDismiss:7", "kAdBannerCallbackEventWillDisplay",
                               "kAdBannerCallbackEventWillDismiss", "kFirebaseConfigCallbackEventDidUpdate"}));
}

TEST_F(Ads, ReportsFromFourThreadsArriveInEachThreadsOrder) {
    EventLog log({kAdVideoCallbackEventDidCache});
    // The log has to reach 4 * 200 = 800 lines after a single frame, so the probe must have made
    // its reports by the time it returns.
    const int threads = 4, perThread = 200;
    jboolean ok = JniHelper::callStaticBooleanMethod(kProbe, "cacheFromThreads", "(II)Z", threads, perThread);
    ASSERT_TRUE(ok);
    frame();
    ASSERT_EQ(log.lines().size(), size_t(threads * perThread));
    // Holds the sequence number expected next from each thread. Lines of different threads may mix
    // freely; a gap, a repeat or a swap within one thread breaks the comparison.
    std::vector<int> next(threads, 0);
    for (const std::string& line : log.lines()) {
        int platform = std::stoi(line.substr(line.find(':') + 1));
        // The number packs both parts: 2017 is thread 2, sequence 17. That works while a thread
        // sends at most 1000 reports.
        int thread = platform / 1000, sequence = platform % 1000;
        ASSERT_EQ(sequence, next[thread]) << "thread " << thread;
        ++next[thread];
    }
}

// Dialog A is open; the coin shop B opens over it, claims the listener and is closed; A claims
// again as its video starts. Only A is paid, 0 times for B.
TEST_F(Ads, ACompletedVideoPaysOnlyTheDialogThatClaimedItLast) {
    int paidA = 0, paidB = 0;
    auto* a = new VideoDialog(paidA);
    a->showAnimationEnded();
    auto* b = new VideoDialog(paidB);
    b->showAnimationEnded();
    b->close();
    b->release();
    EXPECT_EQ(AdVideoCallback::getListener(), nullptr) << "the shop cleared the listener it held";
    // B's destructor left no listener at all, so without the new claim inside watchVideo() the
    // finished video would pay nobody.
    a->watchVideo();
    JniHelper::callStaticVoidMethod("Ads/AdManager", "playVideoOutcome", "(Ljava/lang/String;I)V", "completed", 3);
    EXPECT_EQ(paidA, 0) << "paid only on the render thread";
    frame();
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 0);

    // A dialog destroyed after another became the listener leaves the listener alone.
    int paidC = 0;
    auto* c = new VideoDialog(paidC);
    c->showAnimationEnded();
    // A takes the claim while C still lives, so C's destructor below meets a listener that is not
    // its own and must not clear it.
    a->showAnimationEnded();
    c->close();
    c->release();
    EXPECT_EQ(AdVideoCallback::getListener(), a);
    a->close();
    a->release();
    EXPECT_EQ(AdVideoCallback::getListener(), nullptr);
}

TEST_F(Ads, TheBannerHeightIsKeptInDesignUnitsAboveTheViewport) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    engine::Director* director = engine::Director::getInstance();
    // Design 100 x 100 in a 200 x 400 frame: scale 2, the viewport 100 pixels above the bottom.
    engine::GLView* view = engine::GLView::createWithFrameSize("ads", engine::Size(200, 400));
    view->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    ASSERT_FLOAT_EQ(view->getScaleY(), 2.0f);
    ASSERT_FLOAT_EQ(view->getViewPortRect().origin.y, 100.0f);
    // Needed for the whole loop: without a displaying banner getAdHeight() answers 0, whatever was
    // stored.
    platformtest::setAnswer("AdBanner.staticIsBannerDisplaying", true);
    // The expected height is (pixels - 100) / 2, not below 0: 300 gives 100, 301 gives 100.5, and
    // 40 would give -30 and becomes 0. A height that is not finite also counts as 0.
    struct Case {
        float pixels, height;
    } cases[] = {{300, 100}, {100, 0}, {40, 0}, {nan, 0}, {inf, 0}, {301, 100.5f}};
    for (const auto& c : cases) {
        // A height no case can produce, so the check before the frame can tell "not stored yet"
        // from a stored 0.
        AdBanner::setAdHeightInternal(-1);
        JniHelper::callStaticVoidMethod(kProbe, "bannerOnThread", "(FZZ)V", c.pixels, false, false);
        EXPECT_EQ(AdBanner::getAdHeight(), -1.0f) << "not before the frame: " << c.pixels;
        frame();
        EXPECT_EQ(AdBanner::getAdHeight(), c.height) << c.pixels;
    }
    // The 100.5 of the last case is still stored; the 0 comes from asking the host at the time of
    // the call.
    platformtest::setAnswer("AdBanner.staticIsBannerDisplaying", false);
    EXPECT_EQ(AdBanner::getAdHeight(), 0.0f) << "no banner displaying";
}
