/*
 * Keeps one loader per resolved path in m_pending while the engine's cache loads the file, and
 * answers everyone waiting on it from didLoad. A request joins the loader already there or starts
 * a new one, and unbinding takes a target's callback off it. Both resolve the name to its full
 * path first, since that path is the key for pending loads.
 */
#include "framework/ui/QLTextureHelper.h"

#include "engine/base/FileUtils.h"
#include "engine/media/TextureCache.h"

namespace quillo2d {

QLTextureHelper::QLTextureLoader::QLTextureLoader(const std::string& file, engine::Ref* target, Callback callback)
    : m_file(file) {
    addCallback(target, std::move(callback));
}

void QLTextureHelper::QLTextureLoader::addCallback(engine::Ref* target, Callback callback) {
    m_callbacks.add(target, std::move(callback));
}

void QLTextureHelper::QLTextureLoader::removeCallback(engine::Ref* target) { m_callbacks.remove(target); }

bool QLTextureHelper::QLTextureLoader::containsTarget(engine::Ref* target) const { return m_callbacks.contains(target); }

void QLTextureHelper::QLTextureLoader::callback(engine::Texture2D* texture) { m_callbacks.callAll(texture); }

QLTextureHelper* QLTextureHelper::sharedInstance() {
    static QLTextureHelper* instance = new QLTextureHelper();
    return instance;
}

engine::Texture2D* QLTextureHelper::loadTexture(const std::string& file) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->addImage(file);
    if (!texture) return nullptr;
    // The cache may hold the only reference, so the texture needs one that lasts beyond its
    // removal from the cache.
    texture->retain();
    texture->autorelease();
    cache->removeTextureForKey(file);
    return texture;
}

void QLTextureHelper::loadTextureAsync(const std::string& file, engine::Ref* target, Callback callback) {
    std::string full = file.empty() ? std::string() : engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    if (QLTextureLoader* pending = m_pending.at(full)) {
        // A target already waiting keeps its earlier callback and the new one is dropped.
        // Callbacks without a target are always added and cannot be withdrawn.
        if (!target || !pending->containsTarget(target)) pending->addCallback(target, std::move(callback));
    } else {
        QLTextureLoader* loader = new (std::nothrow) QLTextureLoader(full, target, std::move(callback));
        if (!loader) return;
        m_pending.insert(full, loader);
        // The map holds its own reference from here on.
        loader->release();
    }
    // A file that does not decode completes with no texture: the path travels with the request
    // so its callbacks still hear of the failure.
    engine::TextureCache::getInstance()->addImageAsync(full, [this, full](engine::Texture2D* texture) {
        didLoad(full, texture);
    });
}

void QLTextureHelper::unbindLoadTextureAsync(const std::string& file, engine::Ref* target) {
    if (!target) return;
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) return;
    if (QLTextureLoader* pending = m_pending.at(full)) pending->removeCallback(target);
}

// A null texture carries no path to look up, so it is ignored here; failed loads reach didLoad
// with the path captured by the request.
void QLTextureHelper::didLoadTexture(engine::Texture2D* texture) {
    if (texture) didLoad(texture->getPath(), texture);
}

void QLTextureHelper::didLoad(const std::string& path, engine::Texture2D* texture) {
    if (QLTextureLoader* loader = m_pending.at(path)) {
        // Erasing the entry drops the map's reference, so the loader is held until its callbacks
        // have run. The entry goes first so that a callback asking for the same file starts a new
        // loader instead of joining the one being finished.
        loader->retain();
        m_pending.erase(path);
        loader->callback(texture);
        loader->release();
    }
    // Done after the callbacks, so the cache's reference covers the texture while they run; a user
    // that wants to keep it must retain it by then.
    if (texture) engine::TextureCache::getInstance()->removeTextureForKey(path);
}

} // namespace quillo2d
