/*
 * Drives the shared HTTP client against a loopback server and checks what reaches the response
 * callback: status, body, error text and thread. Outside the death test, transfers go through
 * fetch(), which sends one request and pumps the render thread until the callback has filled a
 * Result. The client is a singleton, so a limit or timeout set in one test would still hold in the
 * next; the tests that change one put the default back before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/LoopbackHttpServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::LoopbackHttpServer;

namespace {

// What the callback saw, copied out so that it can be checked after the response is gone. code
// starts at -1 because a transfer that fails without a status reports 0, and the two must stay
// apart.
struct Result {
    bool done = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::thread::id thread;
    int calls = 0;
};

// Turns the asynchronous send into a blocking call. It has to run on the thread that plays the
// render thread, since the callback is delivered by the pumping below.
Result fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET) {
    Result result;
    {
        // This pool ends with the inner scope and gives up the reference from create() before the
        // wait starts. The transfer can then only finish if send() took a reference of its own.
        engine::AutoreleasePool pool;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        request->setResponseCallback([&result, request](HttpClient*, HttpResponse* response) {
            result.done = true;
            ++result.calls;
            result.succeed = response->isSucceed();
            result.code = response->getResponseCode();
            // Copied as a range of bytes, so a zero byte in the body would not cut it short.
            result.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            result.error = response->getErrorBuffer();
            result.thread = std::this_thread::get_id();
            // The captured pointer is only compared, which shows that the response names the very
            // request that was sent.
            EXPECT_EQ(response->getHttpRequest(), request);
        });
        EXPECT_TRUE(HttpClient::getInstance()->send(request)) << url;
    } // the client's reference alone keeps the request alive now
    EXPECT_TRUE(testsupport::pumpRenderThreadUntil([&] { return result.done; })) << url;
    return result;
}

} // namespace

// Success follows the status: 200 and 204 succeed, 404 and 500 do not. A failed status still
// delivers its code and body, so "missing" has to arrive along with the 404.
TEST(HttpClient, DeliversStatusAndBodyOnTheRenderThread) {
    struct Case { const char* status; const char* body; bool succeed; long code; } cases[] = {
        {"200 OK", "{\"servertimestamp\":1}", true, 200},
        {"204 No Content", "", true, 204},
        {"404 Not Found", "missing", false, 404},
        {"500 Internal Server Error", "oops", false, 500},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, c.status, c.body);
        Result r = fetch(server.url("/time?x=1"));
        EXPECT_EQ(r.calls, 1) << c.status;
        EXPECT_EQ(r.succeed, c.succeed) << c.status;
        EXPECT_EQ(r.code, c.code) << c.status;
        EXPECT_EQ(r.body, c.body) << c.status;
        // fetch() pumps on the test's own thread, so equal ids mean the callback ran inside that
        // pump and not on a thread of the transfer.
        EXPECT_EQ(r.thread, std::this_thread::get_id()) << c.status;
        // An assertion, not an expectation, because the next line reads element 0.
        ASSERT_EQ(server.requestLines().size(), 1u) << c.status;
        EXPECT_EQ(server.requestLines()[0], "GET /time?x=1 HTTP/1.1") << c.status;
    }
}

// Tests the limit from both sides, with the length announced and without. The limit is inclusive:
// with 100 set, 100 bytes pass and 101 fail.
TEST(HttpClient, AResponseBodyPastTheLimitFailsTheRequest) {
    HttpClient* client = HttpClient::getInstance();
    ASSERT_EQ(client->getMaxResponseBytes(), HttpClient::kDefaultMaxResponseBytes);
    const size_t kSmall = 100;
    struct Case {
        const char* what;
        size_t limit;
        size_t bodySize;
        LoopbackHttpServer::Mode mode;
        bool succeed;
    } cases[] = {
        {"at the default limit", 0, HttpClient::kDefaultMaxResponseBytes, LoopbackHttpServer::Mode::Answer, true},
        {"one past the default limit", 0, HttpClient::kDefaultMaxResponseBytes + 1, LoopbackHttpServer::Mode::Answer,
         false},
        {"at a set limit", kSmall, kSmall, LoopbackHttpServer::Mode::Answer, true},
        {"one past a set limit", kSmall, kSmall + 1, LoopbackHttpServer::Mode::Answer, false},
        {"past the limit, length not announced", kSmall, kSmall + 1, LoopbackHttpServer::Mode::AnswerWithoutLength,
         false},
        {"at the limit, length not announced", kSmall, kSmall, LoopbackHttpServer::Mode::AnswerWithoutLength, true},
    };
    for (const auto& c : cases) {
        // A limit of 0 selects the default, so the first two cases run against
        // kDefaultMaxResponseBytes and the rest against 100.
        client->setMaxResponseBytes(c.limit);
        LoopbackHttpServer server(c.mode, "200 OK", std::string(c.bodySize, 'b'));
        // Made anew for each case and before the fetch, so a message logged by an earlier case
        // cannot count for this one.
        engine::LogCapture log;
        Result r = fetch(server.url("/big"));
        EXPECT_EQ(r.succeed, c.succeed) << c.what;
        // A body over the limit is dropped whole: 101 bytes against a limit of 100 leave 0, not
        // the first 100.
        EXPECT_EQ(r.body.size(), c.succeed ? c.bodySize : 0u) << c.what;
        EXPECT_EQ(log.contains("HTTP response body beyond the limit"), !c.succeed) << c.what;
    }
    client->setMaxResponseBytes(0);
    EXPECT_EQ(client->getMaxResponseBytes(), HttpClient::kDefaultMaxResponseBytes);
}

TEST(HttpClient, SendsPostWhenAsked) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, "200 OK", "ok");
    Result r = fetch(server.url("/post"), HttpRequest::Type::POST);
    EXPECT_TRUE(r.succeed);
    ASSERT_EQ(server.requestLines().size(), 1u);
    EXPECT_EQ(server.requestLines()[0], "POST /post HTTP/1.1");
}

TEST(HttpClient, RefusedConnectionFailsWithoutStatus) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Refuse);
    Result r = fetch(server.url());
    EXPECT_FALSE(r.succeed);
    // No status line was ever received, so the code is 0 and the reason is found in the error
    // text.
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpClient, SilentServerFailsAfterTheReadTimeout) {
    HttpClient* client = HttpClient::getInstance();
    // One second is the smallest timeout the client takes, which keeps the wait for the silent
    // server short.
    client->setTimeoutForRead(1);
    client->setTimeoutForConnect(1);
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    Result r = fetch(server.url());
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 0);
    // The request did reach the server, so it was the wait for an answer that ran out, not the
    // connecting. A count of one also shows that it was not sent again.
    EXPECT_EQ(server.requestCount(), 1);
    client->setTimeoutForRead(HttpClient::kDefaultReadTimeout);
    client->setTimeoutForConnect(HttpClient::kDefaultConnectTimeout);
}

TEST(HttpClient, TimeoutsBelowOneSecondCountAsOne) {
    HttpClient* client = HttpClient::getInstance();
    // -5 and 0 are raised to 1, and 1 stays as it is; the 7 below shows that larger values pass
    // unchanged.
    for (int seconds : {-5, 0, 1}) {
        client->setTimeoutForRead(seconds);
        client->setTimeoutForConnect(seconds);
        EXPECT_EQ(client->getTimeoutForRead(), 1) << seconds;
        EXPECT_EQ(client->getTimeoutForConnect(), 1) << seconds;
    }
    client->setTimeoutForRead(7);
    EXPECT_EQ(client->getTimeoutForRead(), 7);
    client->setTimeoutForRead(HttpClient::kDefaultReadTimeout);
    client->setTimeoutForConnect(HttpClient::kDefaultConnectTimeout);
}

TEST(HttpClient, RefusesWhatItCannotSend) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_FALSE(client->send(nullptr));
    engine::AutoreleasePool pool;
    HttpRequest* request = HttpRequest::create();
    EXPECT_FALSE(client->send(request)); // no url
    // The one reference left is that of create(), which the pool holds. A refused send must not
    // keep another.
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

// fetch() expects send() to accept these addresses, so the refusal has to arrive as a failed
// response through the callback.
TEST(HttpClient, OnlyWebSchemesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1:1/x", "gopher://127.0.0.1:1/"}) {
        Result r = fetch(url);
        EXPECT_FALSE(r.succeed) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST(HttpClientDeathTest, ProcessEndsCleanlyWhileATransferRuns) {
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // which matters once the parent has started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child waits up to about 5 seconds for the request to reach the server, so that exit()
    // happens in the middle of a transfer. It leaves with 1 if the request never came, and a hang
    // or crash during the tear-down fails the test as well.
    EXPECT_EXIT(
        {
            // Static, so that it outlives the client, which exit() tears down first.
            static LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
            auto* request = new HttpRequest();
            request->setUrl(server.url());
            HttpClient::getInstance()->send(request);
            request->release();
            for (int i = 0; i < 5000 && server.requestCount() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::exit(server.requestCount() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
