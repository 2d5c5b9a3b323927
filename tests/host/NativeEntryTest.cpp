// A native entry point called from Java threads of the JVM's own hands its work to the render
// thread, as the application's entries that touch player data or scenes do.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "support/JvmFixture.h"

namespace {

constexpr const char* kProbe = "testsupport/JniProbe";

std::thread::id g_renderThread;
std::mutex g_entryMutex;
int g_entriesOffRenderThread = 0;
int g_entriesWithOwnEnv = 0;
std::vector<std::pair<int, int>> g_ran; // touched on the render thread only

void JNICALL nativePost(JNIEnv* env, jclass, jint thread, jint sequence) {
    {
        std::lock_guard<std::mutex> lock(g_entryMutex);
        if (std::this_thread::get_id() != g_renderThread) ++g_entriesOffRenderThread;
        if (engine::JniHelper::getEnv() == env) ++g_entriesWithOwnEnv;
    }
    engine::runOnRenderThread([thread, sequence] { g_ran.emplace_back(thread, sequence); });
}

TEST(HostNativeEntry, JavaThreadsHandTheirWorkToTheRenderThreadInOrder) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    g_renderThread = std::this_thread::get_id();
    engine::RenderThreadQueue::shared().clear();

    jclass probe = env->FindClass(kProbe);
    ASSERT_NE(probe, nullptr);
    JNINativeMethod method{const_cast<char*>("nativePost"), const_cast<char*>("(II)V"),
                           reinterpret_cast<void*>(&nativePost)};
    ASSERT_EQ(env->RegisterNatives(probe, &method, 1), JNI_OK);
    env->DeleteLocalRef(probe);

    constexpr int kThreads = 6;
    constexpr int kPerThread = 500;
    ASSERT_TRUE(engine::JniHelper::callStaticBooleanMethod(kProbe, "postFromThreads", "(II)Z", kThreads, kPerThread));
    EXPECT_EQ(g_entriesOffRenderThread, kThreads * kPerThread);
    EXPECT_EQ(g_entriesWithOwnEnv, kThreads * kPerThread);
    EXPECT_TRUE(g_ran.empty()); // nothing ran before the frame

    EXPECT_EQ(engine::RenderThreadQueue::shared().runPending(), static_cast<size_t>(kThreads * kPerThread));
    ASSERT_EQ(g_ran.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const auto& entry : g_ran) {
        ASSERT_EQ(entry.second, next[entry.first]) << "thread " << entry.first;
        ++next[entry.first];
    }
}

} // namespace
