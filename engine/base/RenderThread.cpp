#include "engine/base/RenderThread.h"

namespace engine {

RenderThreadQueue& RenderThreadQueue::shared() {
    // Never destroyed: Java threads may still post while static objects are destroyed.
    static RenderThreadQueue* queue = new RenderThreadQueue();
    return *queue;
}

void RenderThreadQueue::post(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_functions.push_back(std::move(function));
}

size_t RenderThreadQueue::runPending() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        functions.swap(m_functions);
    }
    for (auto& function : functions) function();
    return functions.size();
}

size_t RenderThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_functions.size();
}

void RenderThreadQueue::clear() {
    // Destroyed outside the lock: a dropped function's captures may post again as they go.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        functions.swap(m_functions);
    }
}

} // namespace engine
