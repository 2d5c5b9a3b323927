/*
 * Drives the shared event center through registration, posting and removal, and pins what happens
 * when callbacks change the listeners in the middle of a post. Callbacks append tags to a call log
 * that the checks drain and compare, so the order of calls matters as much as their number.
 * Changes made during a dispatch are queued: the running post finishes with the listeners it
 * copied, and the queue is applied once the outermost post has returned. The center is shared
 * between tests, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/QLEventCenter.h"

using quillo2d::QLEvent;
using quillo2d::QLEventCenter;

namespace {

class QLEventCenterTest : public ::testing::Test {
protected:
    // The center outlives the fixture, and registered callbacks hold the fixture's address, so a
    // leftover one would write into a destroyed log.
    void SetUp() override { center()->removeAllListeners(); }
    void TearDown() override { center()->removeAllListeners(); }
    static QLEventCenter* center() { return QLEventCenter::sharedInstance(); }

    // Registers a listener that writes its tag into the call log.
    void listen(const std::string& name, engine::Ref* target, const std::string& tag) {
        center()->addListener(name, target, [this, tag](QLEvent*) { m_calls.push_back(tag); });
    }
    std::vector<std::string> takeCalls() {
        std::vector<std::string> calls;
        // Swapping empties the log, so the next check sees only calls made after this one.
        calls.swap(m_calls);
        return calls;
    }

    std::vector<std::string> m_calls;
    engine::Ref m_a, m_b;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(QLEventCenterTest, DeliversNameAndUserDataInRegistrationOrder) {
    engine::Ref* data = new engine::Ref();
    std::string seenName;
    engine::Ref* seenData = nullptr;
    // This callback writes no tag, which is why the log below holds only "b" and "a2".
    center()->addListener("e", &m_a, [&](QLEvent* event) {
        seenName = event->getName();
        seenData = event->getUserData();
        EXPECT_EQ(data->getReferenceCount(), 2u); // the event holds it while listeners run
    });
    listen("e", &m_b, "b");
    listen("e", &m_a, "a2");
    center()->postEvent("e", data);
    EXPECT_EQ(seenName, "e");
    EXPECT_EQ(seenData, data);
    // Back to the test's own reference: the event gave up its hold once the post was over.
    EXPECT_EQ(data->getReferenceCount(), 1u);
    EXPECT_EQ(takeCalls(), (Calls{"b", "a2"}));
    data->release();

    // A name without listeners, an empty name and a null event all have to pass without calling
    // anyone.
    center()->postEvent("nobody", nullptr);
    center()->postEvent("", nullptr);
    center()->postEvent(nullptr);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(QLEventCenterTest, RemovalByNameAndByTarget) {
    listen("e", &m_a, "a1");
    listen("e", &m_a, "a2");
    listen("e", &m_b, "b");
    listen("f", &m_a, "fa");
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a1", "a2", "b"})) << "the same target twice is called twice";

    center()->removeListener("e", &m_a);
    center()->postEvent("e", nullptr);
    center()->postEvent("f", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"b", "fa"})) << "one removal by name takes both registrations";

    listen("e", &m_a, "a3");
    center()->removeListener(&m_a);
    // Repeating the removal, or passing null, must leave the listener of m_b in place.
    center()->removeListener(&m_a);
    center()->removeListener(nullptr);
    center()->postEvent("e", nullptr);
    center()->postEvent("f", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"b"})) << "removal by target covers every name";

    // A null target or an empty name is refused at registration, so neither tag may appear in the
    // log below.
    center()->addListener("e", nullptr, [this](QLEvent*) { m_calls.push_back("null"); });
    center()->addListener("", &m_a, [this](QLEvent*) { m_calls.push_back("empty"); });
    center()->postEvent("e", nullptr);
    center()->postEvent("", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"b"}));
}

TEST_F(QLEventCenterTest, CallbackRemovingItsOwnTargetLetsTheCopiedListenersFinish) {
    center()->addListener("e", &m_a, [this](QLEvent*) {
        m_calls.push_back("a1");
        // The removal is only queued here. "a2" has the same target but still runs in this post,
        // and both are gone by the next one.
        center()->removeListener(&m_a);
    });
    listen("e", &m_b, "b");
    listen("e", &m_a, "a2");
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a1", "b", "a2"}));
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"b"}));
}

TEST_F(QLEventCenterTest, ListenerAddedDuringDispatchJoinsForTheNextEvent) {
    // Keeps the callback from registering "b" again on the second post, which would make the third
    // call log ambiguous.
    bool added = false;
    center()->addListener("e", &m_a, [this, &added](QLEvent*) {
        m_calls.push_back("a");
        if (added) return;
        added = true;
        listen("e", &m_b, "b");
    });
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a"}));
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a", "b"}));
    // Removal by target finds the listener only if the queued request carried m_b along with the
    // name.
    center()->removeListener(&m_b);
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a"})) << "the queued addition kept its target";
}

TEST_F(QLEventCenterTest, NestedPostRunsFirstAndQueuedChangesWaitForTheOuterPost) {
    center()->addListener("outer", &m_a, [this](QLEvent*) {
        m_calls.push_back("outer1");
        // Queued, so the nested post on the next line does not reach "late" yet.
        center()->addListener("inner", &m_b, [this](QLEvent*) { m_calls.push_back("late"); });
        center()->postEvent("inner", nullptr);
    });
    listen("outer", &m_b, "outer2");
    listen("inner", &m_a, "inner");
    center()->addListener("inner", &m_a, [this](QLEvent*) {
        // Queued during both posts; applied once, after the outer post returns.
        center()->removeListener("outer", &m_b);
    });
    center()->postEvent("outer", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"outer1", "inner", "outer2"}));
    // Without this removal the next outer post would register a second "late". With it, that post
    // calls nobody, which shows that the queued removal of "outer2" was applied.
    center()->removeListener("outer", &m_a);
    center()->postEvent("outer", nullptr);
    center()->postEvent("inner", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"inner", "late"}));
}

TEST_F(QLEventCenterTest, RemoveAllInsideCallbackKeepsOnlyLaterAdditions) {
    center()->addListener("e", &m_a, [this](QLEvent*) {
        m_calls.push_back("a");
        // Clears the registrations but not the copy being dispatched, so "b" still runs. The
        // addition queued after it survives, because requests are applied in the order they were
        // made.
        center()->removeAllListeners();
        listen("f", &m_b, "after");
    });
    listen("e", &m_b, "b");
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"a", "b"}));
    center()->postEvent("e", nullptr);
    center()->postEvent("f", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"after"}));
}

TEST_F(QLEventCenterTest, ReadyMadeRequestsWaitForTheNextApplication) {
    auto* handler = new quillo2d::QLEventListenerHandler(quillo2d::QLEventListenerHandler::kHandleActionAdd, "e",
                                                         &m_a, [this](QLEvent*) { m_calls.push_back("queued"); });
    center()->addListenerHandler(handler);
    // The center must hold its own reference to the queued request, since the test gives up the
    // creating one here.
    handler->release();
    center()->postEvent("e", nullptr);
    EXPECT_TRUE(takeCalls().empty());
    // Applies the queue by hand; the post before it found no listener for "e".
    center()->checkHandleListeners();
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"queued"}));
    center()->forceRemoveListenerForTarget("e", nullptr);
    center()->postEvent("e", nullptr);
    EXPECT_EQ(takeCalls(), (Calls{"queued"})) << "no listener is registered without a target";
    center()->forceRemoveListenerForTarget("e", &m_a);
    center()->postEvent("e", nullptr);
    EXPECT_TRUE(takeCalls().empty());
}
