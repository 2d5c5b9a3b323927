#pragma once
// Work handed to the render thread: any thread may post; the frame loop runs what was posted at
// the start of the next frame, in posting order.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class RenderThreadQueue {
public:
    static RenderThreadQueue& shared();

    void post(std::function<void()> function);
    // Runs everything posted before the call; functions posted meanwhile wait for the next run.
    // Answers how many ran.
    size_t runPending();
    size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_functions;
};

inline void runOnRenderThread(std::function<void()> function) {
    RenderThreadQueue::shared().post(std::move(function));
}

} // namespace engine
