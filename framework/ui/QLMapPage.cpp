/*
 * Holds one page's picture through its stages: a decoded image from the worker, then a sprite
 * built from it at first showing, or a sprite made straight from the file by load. The map drives
 * these steps, and unload withdraws a waiting request and drops both objects. The unloaded mark
 * makes a late answer be ignored. Cached copies share the sprite or image by reference instead of
 * duplicating it.
 */
#include "framework/ui/QLMapPage.h"

#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLMapLayer.h"

namespace quillo2d {

namespace {
constexpr float kPageAnchorX = 0.5f;
} // namespace

QLMapPage::QLMapPage(const std::string& file, int index, float imageScale)
    : m_pageIndex(index), m_imageScale(imageScale), m_textureFile(file) {}

QLMapPage::~QLMapPage() {
    engine::safeRelease(m_sprite);
    engine::safeRelease(m_image);
}

void QLMapPage::load() {
    m_unloaded = false;
    if (m_sprite || m_loading) return;
    engine::Sprite* sprite = engine::Sprite::create(m_textureFile);
    if (!sprite) return;
    if (sprite->getTexture()) engine::TextureCache::getInstance()->removeTexture(sprite->getTexture());
    engine::assignRetained(m_sprite, sprite);
}

void QLMapPage::loadAsync() {
    m_unloaded = false;
    if (m_sprite || m_image || m_loading) return;
    // Set before the request, because the helper may answer within the call; set afterwards, it
    // would undo the reset in didLoadImage and the page would seem to load forever.
    m_loading = true;
    // The helper keeps the page alive while the request waits; the map withdraws it on unload.
    QLImageHelper::sharedInstance()->loadImageAsync(m_textureFile, this,
                                                    [this](engine::Image* image) { didLoadImage(image); });
}

void QLMapPage::cancelLoading() {
    if (!m_loading) return;
    QLImageHelper::sharedInstance()->unbindLoadImageAsync(m_textureFile, this);
    m_loading = false;
}

void QLMapPage::unload() {
    m_unloaded = true;
    cancelLoading();
    if (m_sprite) {
        m_sprite->removeFromParentAndCleanup(true);
        engine::safeRelease(m_sprite);
    }
    engine::safeRelease(m_image);
}

void QLMapPage::didLoadImage(engine::Image* image) {
    m_loading = false;
    if (m_unloaded) return;
    // A null image is stored as well and the callback still runs, so its receiver has to check
    // isLoaded.
    engine::assignRetained(m_image, image);
    if (m_loadedCallback) m_loadedCallback(this);
}

bool QLMapPage::showInMap(QLMapLayer* map, const engine::Size& pageSize) {
    if (!map) return false;
    if (m_sprite && m_sprite->getParent()) return true;
    if (!m_sprite) {
        if (!m_image) return false;
        engine::Texture2D* texture = new (std::nothrow) engine::Texture2D();
        if (!texture || !texture->initWithImage(m_image)) {
            if (texture) texture->release();
            // Dropping an image that gives no texture makes the page count as not loaded, so the
            // map can request the file again.
            engine::safeRelease(m_image);
            return false;
        }
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        texture->release();
        if (!sprite) return false;
        engine::assignRetained(m_sprite, sprite);
    }
    m_sprite->setScale(m_imageScale);
    m_sprite->setAnchorPoint(engine::Vec2(kPageAnchorX, 0.0f));
    // The anchor is the middle of the bottom edge. Page 2 of a 480 by 800 map sits at (240, 1600),
    // matching the even spacing that the map's pageBottom assumes.
    m_sprite->setPosition(
        engine::Vec2(pageSize.width * kPageAnchorX, pageSize.height * static_cast<float>(m_pageIndex)));
    map->addChild(m_sprite);
    return true;
}

void QLMapPage::createCache(QLMapPage* page) {
    if (!page) return;
    m_pageIndex = page->m_pageIndex;
    // The sprite is preferred, since its texture is already built; the image serves a page that
    // was loaded but not yet shown.
    if (page->m_sprite)
        engine::assignRetained(m_sprite, page->m_sprite);
    else
        engine::assignRetained(m_image, page->m_image);
    m_unloaded = false;
}

bool QLMapPage::loadFromCache(QLMapPage* copy) {
    // An empty copy leaves this page unchanged, and the map then falls back to loading the file.
    if (!copy || (!copy->m_sprite && !copy->m_image)) return false;
    if (copy->m_sprite)
        engine::assignRetained(m_sprite, copy->m_sprite);
    else
        engine::assignRetained(m_image, copy->m_image);
    m_unloaded = false;
    return true;
}

} // namespace quillo2d
