/*
 * Stresses the shared event center from several threads that register, post and remove at the same
 * time. Each thread keeps one lasting registration under its own name and cycles short-lived ones
 * under "shared" and "passing". The threads wait on a common flag, then run their rounds. After
 * all are joined, the main thread posts each name alone and compares counters, so a lost, doubled
 * or surviving registration shows up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/QLEventCenter.h"

using quillo2d::QLEvent;
using quillo2d::QLEventCenter;

namespace {
constexpr int kThreads = 8;
constexpr int kRounds = 300;
} // namespace

// Every thread registers, posts and removes at once, also from inside callbacks, while the others
// dispatch. Afterwards each thread's lasting registration must be there exactly once and every
// passing one gone.
TEST(QLEventCenterThreads, ConcurrentAddRemovePostLosesNothing) {
    std::vector<QLEventCenter*> instances(kThreads, nullptr);
    // Sized once and never resized, so the addresses used as listener targets stay valid
    // throughout.
    std::vector<engine::Ref> targets(kThreads);
    std::vector<std::atomic<int>> own(kThreads);
    std::atomic<int> shared{0};
    // Holds the threads back until all are created, so they reach sharedInstance and the first
    // registrations close together.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            QLEventCenter* center = QLEventCenter::sharedInstance();
            instances[t] = center;
            const std::string mine = "own." + std::to_string(t);
            center->addListener(mine, &targets[t], [&own, t](QLEvent*) { ++own[t]; });
            for (int round = 0; round < kRounds; ++round) {
                center->addListener("shared", &targets[t], [&shared, center, t, &targets](QLEvent*) {
                    ++shared;
                    center->addListener("passing", &targets[t], [](QLEvent*) {});
                    center->removeListener("passing", &targets[t]);
                });
                center->postEvent("shared", nullptr);
                center->postEvent(mine, nullptr);
                // Removes by name and target; removal by target alone would also drop the thread's
                // lasting registration.
                center->removeListener("shared", &targets[t]);
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(std::set<QLEventCenter*>(instances.begin(), instances.end()).size(), 1u);
    QLEventCenter* center = QLEventCenter::sharedInstance();
    EXPECT_GT(shared.load(), 0);
    const int sharedBefore = shared.load();
    center->postEvent("shared", nullptr);
    center->postEvent("passing", nullptr);
    EXPECT_EQ(shared.load(), sharedBefore) << "a passing registration survived";
    for (int t = 0; t < kThreads; ++t) {
        // Earlier posts already raised the counter, so only the difference counts: 0 means lost, 2
        // means registered twice.
        const int before = own[t].load();
        center->postEvent("own." + std::to_string(t), nullptr);
        EXPECT_EQ(own[t].load(), before + 1) << "thread " << t;
    }
    // The lasting callbacks refer to the local counters and have to go before those are destroyed.
    center->removeAllListeners();
}
