#pragma once
// The process-wide texture cache. An entry is keyed by the resolved full path, so every name
// that resolves to one file shares it; the name a caller asked with is remembered too, so
// removing by that name finds the entry even after the search paths changed. The cache holds
// one reference; a sprite holding the texture keeps it alive after the cache lets go.
//
// Asynchronous loads decode on the cache's one worker thread and complete on the render thread
// through the render-thread queue, at the start of a later frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/Map.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    // Made on first use and kept for the life of the process, with its worker.
    static TextureCache* getInstance();

    // Null (and a log line) when the file is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from an already decoded image under the key.
    Texture2D* addImage(Image* image, const std::string& key);
    // The callback runs on the render thread with the texture, or with null when the file is
    // missing or does not decode; never before this call returns.
    void addImageAsync(const std::string& path, LoadCallback callback);

    Texture2D* getTextureForKey(const std::string& key) const;
    bool removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // Blocks until every queued decode has finished and its completion has been posted (tests
    // and tools step frames deterministically after it).
    void waitForAsyncIdle();

private:
    Texture2D* loadImage(const std::string& path);
    struct AsyncRequest {
        std::string fullPath;
        std::string askedPath;
        LoadCallback callback;
    };

    TextureCache();
    ~TextureCache() = delete;
    std::string resolveKey(const std::string& key) const;
    void completeAsync(AsyncRequest& request, Image* image);
    void workerLoop();

    Map<std::string, Texture2D*> m_textures;            // full path -> texture
    std::unordered_map<std::string, std::string> m_aliases; // asked name -> full path

    std::mutex m_queueMutex;
    std::condition_variable m_queueSignal;
    std::condition_variable m_idleSignal;
    std::deque<AsyncRequest> m_queue;
    int m_inFlight;
    std::thread m_worker;
};

} // namespace engine
