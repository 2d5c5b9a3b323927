/*
 * Runs the server clock against loopback HTTP servers that answer, refuse or stay silent. A fetch
 * tries the configured endpoints in turn until one gives a usable timestamp, then tells the
 * success or failure listeners, while the test pumps the render thread until updating ends. Server
 * addresses, listener lists and the last fetched date are static state. The fixture restores the
 * first two around each test, but the date stays, which is why the test of the unsynced state has
 * to run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLDateOnline.h"
#include "framework/core/QLRandom.h"
#include "support/JvmFixture.h"

using quillo2d::QLDate;
using quillo2d::QLDateOnline;
using testsupport::LoopbackHttpServer;

namespace {

constexpr float kShortTimeout = 1.0f;
const char* const kBootClass = "Quillo2D/Date/QLDateBoot";

// The first seed from 1 up whose first draw is below (or not below) the primary-first share.
uint32_t seedWithFirstDraw(bool belowShare) {
    // Each try uses up the draw it tests, so a caller has to reseed with the returned seed before
    // fetching. The loop ends only if the share lets both outcomes occur, that is, if it lies
    // strictly between 0 and 1.
    for (uint32_t seed = 1;; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        if ((quillo2d::QLRandom::random0_1() < QLDateOnline::kPrimaryFirstShare) == belowShare) return seed;
    }
}

std::unique_ptr<LoopbackHttpServer> answering(const std::string& body, const std::string& status = "200 OK") {
    return std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Mode::Answer, status, body);
}

class QLDateOnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists are static, so listeners left from elsewhere would also be called; they are
        // dropped before the recorder is added.
        QLDateOnline::removeAllListeners();
        QLDateOnline::addSuccessListener(&m_recorder, [this](QLDate* date) {
            ++m_successes;
            m_seconds = date->getSecondsSince1970();
        });
        QLDateOnline::addFailureListener(&m_recorder, [this] {
            ++m_failures;
            m_updatingWhenFailed = QLDateOnline::isUpdating();
        });
    }
    void TearDown() override {
        // The recorder's lambdas hold this fixture's pointer, so they must be gone from the static
        // lists before the fixture is destroyed.
        QLDateOnline::removeAllListeners();
        for (int i = 0; i < QLDateOnline::kServerEndpointCount; ++i) {
            const auto endpoint = static_cast<QLDateOnline::ServerEndpoint>(i);
            QLDateOnline::setServerUrl(endpoint, QLDateOnline::getDefaultServerUrl(endpoint));
        }
    }
    static void useServers(const std::string& primary, const std::string& address, const std::string& secondary,
                           const std::string& secure) {
        QLDateOnline::setServerUrl(QLDateOnline::kServerPrimary, primary);
        QLDateOnline::setServerUrl(QLDateOnline::kServerAddress, address);
        QLDateOnline::setServerUrl(QLDateOnline::kServerSecondary, secondary);
        QLDateOnline::setServerUrl(QLDateOnline::kServerSecure, secure);
    }
    static void fetch(float timeout = kShortTimeout) {
        QLDateOnline::updateServerTime(timeout);
        // A fatal assertion leaves only this helper, so after a timeout the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(testsupport::pumpRenderThreadUntil([] { return !QLDateOnline::isUpdating(); }));
    }

    engine::AutoreleasePool m_pool;
    engine::Ref m_recorder;
    int m_successes = 0;
    int m_failures = 0;
    // Starts as true, so that finding it false proves a failure listener ran and saw the flag
    // already cleared.
    bool m_updatingWhenFailed = true;
    double m_seconds = 0.0;
};

} // namespace

// First in the file: nothing has been fetched yet in this process.
TEST_F(QLDateOnlineTest, BeforeAnySyncTheDeviceDateIsGivenWithAWarning) {
    EXPECT_FALSE(QLDateOnline::isUpdated());
    engine::LogCapture log;
    // Read before the server date is asked for, so a date taken from the device clock cannot be
    // earlier than this one.
    const double before = QLDate().getSecondsSince1970();
    QLDate* date = QLDateOnline::serverDate();
    EXPECT_GE(date->getSecondsSince1970(), before);
    EXPECT_LT(date->getSecondsSince1970() - before, 5.0);
    EXPECT_EQ(log.count("Warning: server date is not updated! return local date."), 1u);
}

TEST_F(QLDateOnlineTest, ServersAreAskedInTheDrawnOrderAndAllFailingIsToldOnce) {
    // The draw only swaps the first two endpoints; the last two keep their places in both cases.
    struct Case { bool primaryFirst; std::vector<int> order; } cases[] = {
        {true, {0, 1, 2, 3}},
        {false, {1, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<LoopbackHttpServer> servers[4];
        // The body alone would be a good answer, so it is the 503 status that has to make each
        // server fail.
        for (auto& server : servers) server = answering("{\"servertimestamp\":1600000000000}", "503 Unavailable");
        useServers(servers[0]->url(), servers[1]->url(), servers[2]->url(), servers[3]->url());
        m_failures = 0;
        engine::reseedSharedRandomEngine(seedWithFirstDraw(c.primaryFirst));
        fetch();
        EXPECT_EQ(m_failures, 1) << c.primaryFirst;
        EXPECT_FALSE(m_updatingWhenFailed) << "updating is cleared before the failure is told";
        EXPECT_EQ(m_successes, 0);
        std::vector<std::pair<int, int>> seen; // (place among all requests, endpoint)
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(servers[i]->requestOrder().size(), 1u) << c.primaryFirst << " endpoint " << i;
            seen.emplace_back(servers[i]->requestOrder()[0], i);
        }
        // Sorting by place turns the arrival numbers into an endpoint list: places 5, 4, 6, 7 for
        // endpoints 0 to 3 sort to (4,1), (5,0), (6,2), (7,3), which gives 1, 0, 2, 3.
        std::sort(seen.begin(), seen.end());
        std::vector<int> asked;
        for (const auto& entry : seen) asked.push_back(entry.second);
        EXPECT_EQ(asked, c.order) << c.primaryFirst;
    }
}

TEST_F(QLDateOnlineTest, SilentFirstServerTimesOutAndTheSecondAnswers) {
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    auto second = answering("{\"servertimestamp\": 1600000000000}");
    useServers(silent.url(), second->url(), "", "");
    // Forces the silent server to the front; in the other order the second would answer at once
    // and no timeout would be exercised.
    engine::reseedSharedRandomEngine(seedWithFirstDraw(true));
    fetch(kShortTimeout);
    EXPECT_EQ(silent.requestCount(), 1);
    EXPECT_EQ(m_successes, 1);
    EXPECT_EQ(m_failures, 0);
    // The answer is in milliseconds: 1600000000000 / 1000 = 1600000000 seconds.
    EXPECT_EQ(m_seconds, 1600000000.0);
    EXPECT_TRUE(QLDateOnline::isUpdated());
}

TEST_F(QLDateOnlineTest, RefusedGarbageAndDeepAnswersAllFailAndKeepThePreviousDate) {
    auto good = answering("{\"servertimestamp\":1500000000000}");
    useServers(good->url(), "", "", "");
    fetch();
    ASSERT_EQ(m_successes, 1);

    LoopbackHttpServer refused(LoopbackHttpServer::Mode::Refuse);
    auto notJson = answering("<html>time</html>");
    // The nesting is balanced JSON, 200000 levels deep. A parser that recursed once per level
    // without a limit could exhaust the stack instead of reporting a failure.
    auto deep = answering("{\"servertimestamp\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
    auto missing = answering("{\"time\":1600000000000}");
    useServers(refused.url(), notJson->url(), deep->url(), missing->url());
    fetch();
    EXPECT_EQ(m_failures, 1);
    // This one success is from the first fetch; the counters were not reset in between.
    EXPECT_EQ(m_successes, 1);
    EXPECT_EQ(notJson->requestCount() + deep->requestCount() + missing->requestCount(), 3);
    EXPECT_TRUE(QLDateOnline::isUpdated());
    // The stored date keeps advancing after the sync, so it is compared within a minute rather
    // than exactly.
    EXPECT_LT(std::fabs(QLDateOnline::serverDate()->getSecondsSince1970() - 1500000000.0), 60.0);
}

TEST_F(QLDateOnlineTest, OnlyAFiniteTimestampAfter1970IsAnAnswer) {
    // A numeric string is accepted like a number, and half a second survives the division by 1000.
    // 1e300 is refused although a double can hold it, so being finite is not enough; 1e999 is past
    // the range of double.
    struct Case { const char* body; bool ok; double seconds; } cases[] = {
        {"{\"servertimestamp\":\"1600000000000\"}", true, 1600000000.0},
        {"{\"servertimestamp\":1600000000500}", true, 1600000000.5},
        {"{\"servertimestamp\":-5000}", false, 0},
        {"{\"servertimestamp\":0}", false, 0},
        {"{\"servertimestamp\":1e300}", false, 0},
        {"{\"servertimestamp\":1e999}", false, 0},
        {"{\"servertimestamp\":\"soon\"}", false, 0},
        {"{\"servertimestamp\":null}", false, 0},
        {"[1600000000000]", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        auto server = answering(c.body);
        useServers(server->url(), "", "", "");
        // One fixture serves the whole loop, so the counts must start again for each case.
        m_successes = m_failures = 0;
        fetch();
        EXPECT_EQ(m_successes, c.ok ? 1 : 0) << c.body;
        EXPECT_EQ(m_failures, c.ok ? 0 : 1) << c.body;
        if (c.ok) {
            EXPECT_EQ(m_seconds, c.seconds) << c.body;
        }
    }
}

TEST_F(QLDateOnlineTest, EmptyEndpointsAreSkippedAndNoneLeftIsAFailure) {
    auto server = answering("{\"servertimestamp\":1600000000000}");
    useServers("", "", "", server->url());
    fetch();
    EXPECT_EQ(m_successes, 1);

    useServers("", "", "", "");
    // Called directly rather than through fetch: with no endpoint left, the failure is told before
    // the call returns, and nothing is pumped before the checks.
    QLDateOnline::updateServerTime(kShortTimeout);
    EXPECT_FALSE(QLDateOnline::isUpdating());
    EXPECT_EQ(m_failures, 1);
    EXPECT_FALSE(m_updatingWhenFailed);
}

TEST_F(QLDateOnlineTest, RetryingFailureListenerWithNoServerIsToldOncePerFrame) {
    useServers("", "", "", "");
    engine::Ref retrier;
    int retries = 0;
    QLDateOnline::addFailureListener(&retrier, [&] {
        ++retries;
        // This nested request fails too, but its news has to wait for a later frame. Told at once,
        // it would call this listener again without end.
        QLDateOnline::updateServerTime(kShortTimeout);
    });
    QLDateOnline::updateServerTime(kShortTimeout);
    EXPECT_EQ(m_failures, 1);
    EXPECT_EQ(retries, 1);
    constexpr int kFrames = 3;
    // Each frame tells one failure, and the retrier's answer to it queues the next, so three
    // frames take both counts from 1 to 4.
    for (int frame = 0; frame < kFrames; ++frame) engine::RenderThreadQueue::shared().runPending();
    EXPECT_EQ(m_failures, 1 + kFrames);
    EXPECT_EQ(retries, 1 + kFrames);
    QLDateOnline::removeFailureListenerForTarget(&retrier);
    engine::RenderThreadQueue::shared().runPending(); // the last retry's news, told to the rest
    // The recorder hears the fifth failure while the removed retrier stays at 4. With nobody
    // retrying, the queue ends empty.
    EXPECT_EQ(m_failures, 2 + kFrames);
    EXPECT_EQ(retries, 1 + kFrames);
    EXPECT_EQ(engine::RenderThreadQueue::shared().pendingCount(), 0u);
}

TEST_F(QLDateOnlineTest, ListenersMayChangeTheListsAndFetchFromTheirCallbacks) {
    auto server = answering("{\"servertimestamp\":1600000000000}");
    useServers(server->url(), "", "", "");
    engine::Ref self, other, late;
    std::vector<std::string> calls;
    QLDateOnline::addSuccessListener(&self, [&](QLDate*) {
        calls.push_back("self1");
        QLDateOnline::updateServerTime(kShortTimeout); // ignored: this fetch is still under way
        // Removes both entries of this target while the listeners are being told. "self2" is still
        // called in this round and "late" is not, so a round goes to the listeners registered when
        // it began; the changes show in the second fetch.
        QLDateOnline::removeSuccessListenerForTarget(&self);
        QLDateOnline::addSuccessListener(&late, [&](QLDate*) { calls.push_back("late"); });
    });
    QLDateOnline::addSuccessListener(&other, [&](QLDate*) { calls.push_back("other"); });
    QLDateOnline::addSuccessListener(&self, [&](QLDate*) { calls.push_back("self2"); });
    // A listener without a target must not be called, and the null removal that follows must leave
    // the others registered.
    QLDateOnline::addSuccessListener(nullptr, [&](QLDate*) { calls.push_back("null"); });
    QLDateOnline::removeSuccessListenerForTarget(nullptr);
    fetch();
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other", "self2"}));
    EXPECT_EQ(server->requestCount(), 1);
    calls.clear();
    fetch();
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "late"}));
    QLDateOnline::removeAllListenersForTarget(&other);
    QLDateOnline::removeAllListenersForTarget(&late);

    // A failure listener may start the next fetch.
    useServers("", "", "", "");
    int retries = 0;
    QLDateOnline::addFailureListener(&self, [&] {
        // Only the first failure starts a fetch, so a retry that failed as well could not go round
        // forever.
        if (retries++ > 0) return;
        useServers(server->url(), "", "", "");
        QLDateOnline::updateServerTime(kShortTimeout);
        EXPECT_TRUE(QLDateOnline::isUpdating());
    });
    m_successes = 0;
    // Having no server fails inside updateServerTime, so the listener's new fetch is already under
    // way when the pumping starts, and the pump waits for that one.
    fetch();
    ASSERT_TRUE(testsupport::pumpRenderThreadUntil([] { return !QLDateOnline::isUpdating(); }));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(m_successes, 1);
    QLDateOnline::removeFailureListenerForTarget(&self);
}

TEST_F(QLDateOnlineTest, ServerDateAdvancesWithTheHostUptime) {
    ASSERT_NE(testsupport::jvmEnv(), nullptr);
    // Set before the fetch, because the sync notes the uptime it happened at: a later reading of
    // 110 gives 110 - 100 = 10 seconds on top of the server's time.
    engine::JniHelper::callStaticVoidMethod(kBootClass, "setUptime", "(D)V", 100.0);
    auto server = answering("{\"servertimestamp\":1600000000000}");
    useServers(server->url(), "", "", "");
    fetch();
    ASSERT_EQ(m_successes, 1);
    engine::JniHelper::callStaticVoidMethod(kBootClass, "setUptime", "(D)V", 110.0);
    EXPECT_EQ(QLDateOnline::serverDate()->getSecondsSince1970(), 1600000010.0);

    // Without an uptime reading the device clock measures the time since the sync.
    engine::JniHelper::callStaticVoidMethod(kBootClass, "setUptime", "(D)V", 0.0);
    const double elapsed = QLDateOnline::serverDate()->getSecondsSince1970() - 1600000000.0;
    EXPECT_GE(elapsed, 0.0);
    EXPECT_LT(elapsed, 60.0);
}
