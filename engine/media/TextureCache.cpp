/*
 * Loads picture files into textures and shares one texture among the names that resolve to the
 * same file. A name is resolved to a full path, the key in m_textures, and m_aliases remembers
 * which path the name led to. Synchronous loads decode on the calling thread; asynchronous ones
 * pass through m_queue to a worker, which decodes and posts completeAsync to the render thread.
 * The two maps have no lock and the worker leaves them alone, while m_queueMutex guards the queue
 * and m_inFlight.
 */
#include "engine/media/TextureCache.h"

#include <memory>

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RenderThread.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: the worker may still be asleep on its signal when the process ends.
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::TextureCache() : m_inFlight(0) {}

// The remembered name goes first, so it keeps leading to the entry it loaded even if a new search
// would find another file. A key that is neither remembered nor a file comes back unchanged, which
// lets in-memory images use invented keys.
std::string TextureCache::resolveKey(const std::string& key) const {
    auto alias = m_aliases.find(key);
    if (alias != m_aliases.end()) return alias->second;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    return fullPath.empty() ? key : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    Texture2D* texture = loadImage(path);
    AssetRecord::record(AssetKind::Texture, path, texture != nullptr);
    return texture;
}

Texture2D* TextureCache::loadImage(const std::string& path) {
    if (path.empty()) {
        log("Warning: texture with an empty file name");
        return nullptr;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Warning: texture file \"%s\" not found", path.c_str());
        return nullptr;
    }
    // A second name for a cached file ends here: it gains its own alias and nothing is decoded
    // again.
    if (Texture2D* cached = m_textures.at(fullPath)) {
        m_aliases[path] = fullPath;
        return cached;
    }
    Image* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (image->initWithImageFileThreadSafe(fullPath)) {
        texture = new (std::nothrow) Texture2D();
        if (texture && texture->initWithImage(image)) {
            texture->setPath(fullPath);
            m_textures.insert(fullPath, texture);
            m_aliases[path] = fullPath;
        } else {
            log("Warning: texture \"%s\" could not be made", path.c_str());
        }
        // The cache's reference is the only one left.
        if (texture) texture->release();
        // Read back from the map because the release above may have destroyed the texture; null
        // here means it was not inserted.
        texture = m_textures.at(fullPath);
    }
    image->release();
    return texture;
}

// An entry already under the key wins and the image goes unused. The image remains the caller's to
// release.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    std::string fullPath = resolveKey(key);
    if (Texture2D* cached = m_textures.at(fullPath)) return cached;
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(fullPath);
    m_textures.insert(fullPath, texture);
    m_aliases[key] = fullPath;
    texture->release();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    std::string fullPath = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    AssetRecord::record(AssetKind::Texture, path, !fullPath.empty());
    if (fullPath.empty()) {
        log("Warning: texture file \"%s\" not found", path.c_str());
        runOnRenderThread([callback]() {
            if (callback) callback(nullptr);
        });
        return;
    }
    if (Texture2D* cached = m_textures.at(fullPath)) {
        m_aliases[path] = fullPath;
        // Held until the completion runs, in case the entry is removed meanwhile.
        cached->retain();
        runOnRenderThread([callback, cached]() {
            if (callback) callback(cached);
            cached->release();
        });
        return;
    }
    // The first request that needs decoding starts the worker. Requests for one file queued close
    // together are each decoded, and the first completion supplies the entry.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (!m_worker.joinable()) m_worker = std::thread(&TextureCache::workerLoop, this);
    m_queue.push_back(AsyncRequest{fullPath, path, std::move(callback)});
    m_queueSignal.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        AsyncRequest request;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueSignal.wait(lock, [this] { return !m_queue.empty(); });
            request = std::move(m_queue.front());
            m_queue.pop_front();
            // Counted under the same lock as the pop, so waitForAsyncIdle cannot mistake the
            // moment between them for idleness.
            ++m_inFlight;
        }
        Image* image = new (std::nothrow) Image();
        // Decoding runs unlocked so that callers can go on queueing. A failure travels on as a
        // null image, so the callback still hears of it.
        if (image && !image->initWithImageFileThreadSafe(request.fullPath)) {
            image->release();
            image = nullptr;
        }
        auto shared = std::make_shared<AsyncRequest>(std::move(request));
        runOnRenderThread([this, shared, image]() { completeAsync(*shared, image); });
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            // Lowered after the post, so a woken waiter knows the completion is already in the
            // render thread's queue.
            --m_inFlight;
            if (m_queue.empty() && m_inFlight == 0) m_idleSignal.notify_all();
        }
    }
}

void TextureCache::completeAsync(AsyncRequest& request, Image* image) {
    // A synchronous load of the same file may have finished first; its entry wins.
    Texture2D* texture = m_textures.at(request.fullPath);
    if (!texture && image) texture = addImage(image, request.fullPath);
    if (texture) m_aliases[request.askedPath] = request.fullPath;
    if (image) image->release();
    if (!texture) log("Warning: texture file \"%s\" could not be loaded", request.askedPath.c_str());
    // The callback may remove the entry from the cache; this reference keeps the texture alive
    // until it returns.
    if (texture) texture->retain();
    if (request.callback) request.callback(texture);
    if (texture) texture->release();
}

void TextureCache::waitForAsyncIdle() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_idleSignal.wait(lock, [this] { return m_queue.empty() && m_inFlight == 0; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    return m_textures.at(resolveKey(key));
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    if (key.empty()) return false;
    // This is a copy, so it survives the loop erasing the alias it came from. Each alias to the
    // path goes, not just the given one, so no name keeps leading to a removed entry.
    std::string fullPath = resolveKey(key);
    for (auto it = m_aliases.begin(); it != m_aliases.end();) {
        if (it->second == fullPath) it = m_aliases.erase(it);
        else ++it;
    }
    return m_textures.erase(fullPath);
}

// Matches by pointer instead of by the texture's path, so a texture that is not cached changes
// nothing.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (const std::string& key : m_textures.keys()) {
        if (m_textures.at(key) == texture) removeTextureForKey(key);
    }
}

// Queued decodes are not cancelled; their completions add textures again afterwards.
void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_aliases.clear();
}

} // namespace engine
