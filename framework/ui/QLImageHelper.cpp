/*
 * Decodes image files on one worker thread and hands the results to callbacks from a scheduled
 * function. A request travels from loadImageAsync() through m_requests to the worker, then through
 * m_responses to loadImageResponse(). m_pending holds the reference that keeps a loader alive on
 * the way, as the two queues store bare pointers. Each queue has its own mutex, but m_pending has
 * none, so requests, unbinding and responses belong on the same thread.
 */
#include "framework/ui/QLImageHelper.h"

#include <cstdlib>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace quillo2d {

namespace {
const char* const kResponseKey = "QLImageHelper::loadImageResponse";

void stopAtExit() { QLImageHelper::sharedInstance()->stopWorker(); }
} // namespace

bool QLImageHelper::QLImage::initWithThreadSafe(const std::string& path) { return initWithImageFileThreadSafe(path); }

QLImageHelper::QLImageLoader::~QLImageLoader() { engine::safeRelease(m_image); }

void QLImageHelper::QLImageLoader::addCallback(engine::Ref* target, Callback callback) {
    m_callbacks.add(target, std::move(callback));
}

void QLImageHelper::QLImageLoader::removeCallback(engine::Ref* target) { m_callbacks.remove(target); }

bool QLImageHelper::QLImageLoader::containsTarget(engine::Ref* target) const { return m_callbacks.contains(target); }

// Touches only this loader's own image: the render thread's objects and pool stay untouched.
void QLImageHelper::QLImageLoader::loadThreadSafe() {
    engine::safeRelease(m_image);
    // A failed allocation or decode leaves m_loaded false, and callback() then passes null.
    m_image = new (std::nothrow) QLImage();
    m_loaded = m_image && m_image->initWithThreadSafe(m_file);
}

// The image belongs to the loader, which may be destroyed right after the callbacks, so a callback
// that keeps the image has to retain it.
void QLImageHelper::QLImageLoader::callback() { m_callbacks.callAll(m_loaded ? m_image : nullptr); }

QLImageHelper* QLImageHelper::sharedInstance() {
    // Created on first use and not deleted, so it still exists when the exit handler runs.
    static QLImageHelper* instance = new QLImageHelper();
    return instance;
}

bool QLImageHelper::startWorker() {
    if (m_worker) return true;
    // Needs no lock, because no worker is running at this point.
    m_quit = false;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Joined before static objects are destroyed, so nothing decodes meanwhile.
        std::atexit(stopAtExit);
    }
    try {
        m_worker = new std::thread(&QLImageHelper::threadRequestLoadImage, this);
    } catch (const std::system_error&) {
        // std::thread throws when the system can't start a thread. The null pointer makes the next
        // request try again.
        m_worker = nullptr;
    }
    return m_worker != nullptr;
}

void QLImageHelper::stopWorker() {
    if (!m_worker) return;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        // Set under the mutex, so the worker can't test the flag, miss the signal and then wait
        // forever. The lock ends before join(), since the worker needs that mutex to leave its
        // loop.
        m_quit = true;
    }
    m_requestSignal.notify_all();
    // Waits for a decode in progress. Requests still queued stay there and are taken up if a
    // worker is started again.
    m_worker->join();
    delete m_worker;
    m_worker = nullptr;
}

void QLImageHelper::loadImageAsync(const std::string& file, engine::Ref* target, Callback callback) {
    // Empty names and missing files are answered at once, before this call returns; other requests
    // are answered later from the schedule.
    if (file.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (full.empty() || !files->isFileExist(full)) {
        if (callback) callback(nullptr);
        return;
    }
    bool workerRunning = startWorker();
    startSchedule();
    // The full path is the key, so different names for one file share a single decode. A target
    // already waiting for that file isn't added twice, and its newer callback is dropped; requests
    // without a target are each added.
    if (QLImageLoader* pending = m_pending.at(full)) {
        if (!target || !pending->containsTarget(target)) pending->addCallback(target, std::move(callback));
        return;
    }
    QLImageLoader* loader = new (std::nothrow) QLImageLoader(full);
    if (!loader) return;
    loader->addCallback(target, std::move(callback));
    m_pending.insert(full, loader);
    // Gives up the creation reference, leaving the one held by m_pending.
    loader->release();
    if (!workerRunning) {
        // No worker could be made: the request is answered as a failed decode.
        std::lock_guard<std::mutex> lock(m_responseMutex);
        m_responses.push_back(loader);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requests.push_back(loader);
    }
    m_requestSignal.notify_one();
}

void QLImageHelper::unbindLoadImageAsync(const std::string& file, engine::Ref* target) {
    if (!target) return;
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) return;
    // Removes just the callback; the decode itself still runs and its loader is cleared away as
    // usual.
    if (QLImageLoader* pending = m_pending.at(full)) pending->removeCallback(target);
}

void QLImageHelper::startSchedule() {
    if (m_scheduled) return;
    m_scheduled = true;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { loadImageResponse(dt); }, this, 0.0f, false, kResponseKey);
}

void QLImageHelper::stopSchedule() {
    if (!m_scheduled) return;
    m_scheduled = false;
    engine::Director::getInstance()->getScheduler()->unschedule(kResponseKey, this);
}

void QLImageHelper::threadRequestLoadImage() {
    for (;;) {
        QLImageLoader* loader = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            // Tested before the queue, so a stop doesn't wait for the remaining requests.
            if (m_quit) return;
            if (m_requests.empty()) {
                m_requestSignal.wait(lock);
                // A wake-up proves nothing by itself, so the flag and the queue are tested again.
                continue;
            }
            loader = m_requests.front();
            m_requests.pop_front();
        }
        // Decoding runs without a lock, so new requests can be queued meanwhile.
        loader->loadThreadSafe();
        std::lock_guard<std::mutex> lock(m_responseMutex);
        m_responses.push_back(loader);
    }
}

void QLImageHelper::loadImageResponse(float) {
    for (;;) {
        QLImageLoader* loader = nullptr;
        {
            // Held just for the pop. A callback may call loadImageAsync(), which can lock this
            // same mutex when no worker could be started.
            std::lock_guard<std::mutex> lock(m_responseMutex);
            if (m_responses.empty()) break;
            loader = m_responses.front();
            m_responses.pop_front();
        }
        // Erasing the entry drops the map's reference, so this one keeps the loader alive through
        // its callbacks.
        loader->retain();
        // Removed before the callbacks run, so a callback asking for the same file starts anew.
        m_pending.erase(loader->getFile());
        loader->callback();
        loader->release();
    }
    // Tested after the callbacks: one that asked for another file has put it in m_pending, and the
    // schedule has to go on for it.
    if (m_pending.empty()) stopSchedule();
}

} // namespace quillo2d
