#pragma once
// Decodes image files on the system's one worker thread of its own and hands each decoded image
// back on the render thread, once per frame, to every callback that asked for that file.
// Requests for a file still pending are merged, with at most one callback per target object.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"
#include "framework/ui/QLTargetCallbacks.h"

namespace quillo2d {

class QLImageHelper : public engine::Ref {
public:
    using Callback = std::function<void(engine::Image*)>;

    class QLImage : public engine::Image {
    public:
        bool initWithThreadSafe(const std::string& path);
    };

    class QLImageLoader : public engine::Ref {
    public:
        using QLCallback = QLTargetCallback<engine::Image*>;

        explicit QLImageLoader(const std::string& file) : m_file(file) {}
        ~QLImageLoader() override;

        void addCallback(engine::Ref* target, Callback callback);
        void removeCallback(engine::Ref* target);
        bool containsTarget(engine::Ref* target) const;
        // Worker thread: decodes the file.
        void loadThreadSafe();
        // Render thread: calls every callback with the image, or null when it did not decode.
        void callback();
        const std::string& getFile() const { return m_file; }
        bool isLoaded() const { return m_loaded; }

    private:
        const std::string m_file;
        bool m_loaded = false;
        QLImage* m_image = nullptr;
        QLTargetCallbackList<engine::Image*> m_callbacks;
    };

    static QLImageHelper* sharedInstance();

    // The callback runs later on the render thread, or at once with null when the file cannot
    // be found.
    void loadImageAsync(const std::string& file, engine::Ref* target, Callback callback);
    void unbindLoadImageAsync(const std::string& file, engine::Ref* target);
    void startSchedule();
    void stopSchedule();
    void threadRequestLoadImage();
    void loadImageResponse(float dt);

    // Sets the quit flag, wakes the worker and joins it; a later request starts a new one.
    void stopWorker();
    bool isWorkerRunning() const { return m_worker != nullptr; }
    bool isScheduled() const { return m_scheduled; }
    size_t getPendingCount() const { return m_pending.size(); }

private:
    QLImageHelper() = default;
    // Starts the worker unless it runs; false when the thread cannot be made.
    bool startWorker();

    bool m_quit = false;
    std::thread* m_worker = nullptr;
    bool m_scheduled = false;
    std::mutex m_requestMutex;
    std::mutex m_responseMutex;
    std::condition_variable m_requestSignal;
    std::deque<QLImageLoader*> m_requests;
    std::deque<QLImageLoader*> m_responses;
    engine::StringMap<QLImageLoader*> m_pending;
};

} // namespace quillo2d
