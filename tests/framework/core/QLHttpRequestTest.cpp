/*
 * Sends a request to a loopback server and follows its reference counts from creation to
 * completion. A started request holds itself, so it survives the autorelease pool it was created
 * in, and it lets go of its user data after its one completion callback. A request without a URL
 * must refuse to start and take no such reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LoopbackHttpServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "framework/core/QLHttpRequest.h"

using quillo2d::QLHttpRequest;
using testsupport::LoopbackHttpServer;

TEST(QLHttpRequest, KeepsItselfAliveUntilItsSingleCompletion) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, "200 OK", "pong");
    engine::Ref* userData = new engine::Ref();
    int calls = 0;
    std::string body;
    bool loadingInCallback = false;
    {
        engine::AutoreleasePool pool;
        QLHttpRequest* request = QLHttpRequest::create(server.url("/ping"), QLHttpRequest::kHttpMethodPost);
        request->setUserData(userData);
        // Setting the same object again must not add a second reference; the count of 2 is the
        // test's plus the request's.
        request->setUserData(userData);
        EXPECT_EQ(userData->getReferenceCount(), 2u);
        // The client takes whole seconds, so 3.7 is cut to 3 for both timeouts below.
        request->setTimeoutInterval(3.7f);
        request->m_completionCallback = [&](QLHttpRequest* r, engine::HttpResponse* response) {
            // Counted before the assertions, because a failing ASSERT leaves the lambda and the
            // wait below would otherwise never see the call.
            ++calls;
            loadingInCallback = r->isLoading();
            EXPECT_EQ(r->getUserData(), userData);
            ASSERT_NE(response, nullptr);
            EXPECT_TRUE(response->isSucceed());
            body.assign(response->getResponseData().begin(), response->getResponseData().end());
        };
        EXPECT_TRUE(request->start());
        EXPECT_TRUE(request->isLoading());
        EXPECT_FALSE(request->start()) << "a loading request is not sent twice";
        EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), 3);
        EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 3);
    } // only the request's own reference is left
    ASSERT_TRUE(testsupport::pumpRenderThreadUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loadingInCallback);
    EXPECT_EQ(body, "pong");
    // The refused second start must not have reached the server either.
    ASSERT_EQ(server.requestLines().size(), 1u);
    EXPECT_EQ(server.requestLines()[0], "POST /ping HTTP/1.1");
    EXPECT_EQ(userData->getReferenceCount(), 1u) << "the finished request released its user data";
    userData->release();
}

TEST(QLHttpRequest, RefusesToStartWithoutAUrl) {
    engine::AutoreleasePool pool;
    QLHttpRequest* request = QLHttpRequest::create("", QLHttpRequest::kHttpMethodGet);
    EXPECT_EQ(request->getTimeoutInterval(), QLHttpRequest::kDefaultTimeoutInterval);
    EXPECT_FALSE(request->start());
    EXPECT_FALSE(request->isLoading());
    // Only the creating reference, owned by the pool, is left: a refused start must not keep the
    // request alive.
    EXPECT_EQ(request->getReferenceCount(), 1u);
}
