#pragma once
// One page of the paged map: its image file, its place in the stack, and while it is loaded its
// decoded image and the sprite made from it. A page is loaded when it holds either and is not
// unloaded; displayed when its sprite sits in the map.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"

namespace quillo2d {

class QLMapLayer;

class QLMapPage : public engine::Ref {
public:
    using LoadedCallback = std::function<void(QLMapPage*)>;

    QLMapPage(const std::string& file, int index, float imageScale);
    ~QLMapPage() override;

    int getPageIndex() const { return m_pageIndex; }
    const std::string& getTextureFile() const { return m_textureFile; }
    bool isLoaded() const { return !m_unloaded && (m_sprite || m_image); }
    bool isLoading() const { return m_loading; }
    bool isDisplayed() const { return !m_unloaded && m_sprite && m_sprite->getParent(); }
    engine::Sprite* getSprite() const { return m_sprite; }
    engine::Image* getImage() const { return m_image; }
    void setLoadedCallback(const LoadedCallback& callback) { m_loadedCallback = callback; }

    // Makes the sprite from the file at once; the texture stays out of the engine's cache so
    // that dropping the page frees it.
    void load();
    void loadAsync();
    void unload();
    void cancelLoading();
    bool showInMap(QLMapLayer* map, const engine::Size& pageSize);
    bool loadFromCache(QLMapPage* copy);
    void createCache(QLMapPage* page);
    // Render thread: the worker's answer, null when the file did not decode.
    void didLoadImage(engine::Image* image);
    // Clears the unloaded mark without loading anything.
    void markLoaded() { m_unloaded = false; }

private:
    LoadedCallback m_loadedCallback;
    int m_pageIndex;
    float m_imageScale;
    std::string m_textureFile;
    engine::Sprite* m_sprite = nullptr; // retained
    engine::Image* m_image = nullptr;   // retained
    bool m_loading = false;
    bool m_unloaded = false;
};

} // namespace quillo2d
