// The render-thread queue: posts from many threads run on the next frame, each thread's in the
// order it posted, none lost.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "engine/base/RenderThread.h"

namespace {

using engine::RenderThreadQueue;

TEST(EngineRenderThread, PostsFromManyThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    RenderThreadQueue& queue = RenderThreadQueue::shared();
    queue.clear();

    // Only the frame loop's thread (this one) touches the record, so it needs no lock.
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ran] {
            for (int s = 0; s < kPerThread; ++s) engine::runOnRenderThread([t, s, &ran] { ran.emplace_back(t, s); });
        });
    }
    // Frames run while the threads still post.
    size_t total = 0;
    while (total < static_cast<size_t>(kThreads * kPerThread)) {
        total += queue.runPending();
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(queue.runPending(), 0u);

    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const auto& entry : ran) {
        ASSERT_EQ(entry.second, next[entry.first]) << "thread " << entry.first;
        ++next[entry.first];
    }
}

TEST(EngineRenderThread, WorkPostedByRunningWorkWaitsForTheNextFrame) {
    RenderThreadQueue& queue = RenderThreadQueue::shared();
    queue.clear();
    std::vector<int> order;
    engine::runOnRenderThread([&] {
        order.push_back(1);
        engine::runOnRenderThread([&] { order.push_back(3); });
    });
    engine::runOnRenderThread([&] { order.push_back(2); });
    engine::runOnRenderThread(std::function<void()>()); // an empty function is not queued
    EXPECT_EQ(queue.pendingCount(), 2u);
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
