/*
 * Keeps a sliding window of page indexes in step with the scroll offset and loads, shows, caches
 * and unloads pages as that window moves. initPages sets the first offset and fills the window
 * synchronously; after that containerDidScroll has checkLoadPages recompute it and passes the
 * pages that entered or left to loadPage and unloadPage. An asynchronous image comes back through
 * didLoadPageImage, which shows the page if it is near the view. Both drag and deceleration pass
 * through checkMoveY, which shortens a move that would uncover a page without an image. Positions
 * assume one height for all pages.
 */
#include "framework/ui/QLMapLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLPlistHelper.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLDefNumber.h"
#include "framework/ui/QLDefValue.h"

namespace quillo2d {

namespace {
// Used when the configuration has the key but its value is not a number; without the key the field
// keeps its initial value.
constexpr int kDefaultNumberOfCache = 7;
// Pages held in all, loaded and cached together; a larger window leaves no room for a cache.
constexpr int kMaxHeldPages = 12;
constexpr int kMaxWindowWithCache = 11;
// A page counts as about to show this share of its height before it reaches the view.
constexpr float kDisplayMargin = 0.1f;
const char* const kImagesKey = "Images";
const char* const kImageScaleKey = "ImageScale";
const char* const kBoundSizeKey = "BoundSize";
const char* const kUseWinSizeKey = "UseWinSize";
const char* const kPageSizeKey = "PageSize";
const char* const kLastPageSizeKey = "LastPageSize";
const char* const kNumOfCacheKey = "NumOfCache";
} // namespace

QLMapLayer* QLMapLayer::create(const std::string& plistFile) {
    return engine::createAutoreleased<QLMapLayer>(plistFile);
}

QLMapLayer* QLMapLayer::create(const std::vector<std::string>& images, float imageScale,
                               const engine::Size& boundSize, const engine::Size& pageSize,
                               const engine::Size& lastPageSize) {
    return engine::createAutoreleased<QLMapLayer>(images, imageScale, boundSize, pageSize, lastPageSize);
}

QLMapLayer::QLMapLayer() = default;

QLMapLayer::~QLMapLayer() {
    // Requests still waiting would call back into a map that is gone.
    for (QLMapPage* page : m_pages) {
        page->cancelLoading();
        // A page held elsewhere can outlive the map, and its callback captures the map as a raw
        // pointer.
        page->setLoadedCallback(nullptr);
    }
}

// Every setting has a default: the window size for view and page, a scale of 1 and no separate
// last page. An unreadable configuration is logged and gives a map without pages, not a failure by
// itself.
bool QLMapLayer::init(const std::string& plistFile) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    std::vector<std::string> images;
    float imageScale = 1.0f;
    engine::Size boundSize = win;
    engine::Size pageSize = win;
    engine::Size lastPageSize;

    QLDictionary* config = QLPlistHelper::createDictionaryWithPlist(plistFile);
    if (!config) engine::log("QLMapLayer: cannot read map configuration %s", plistFile.c_str());
    if (config) {
        if (QLArray* list = config->tryToGetArrayValue(kImagesKey, nullptr)) {
            for (engine::Ref* item : *list)
                if (auto* text = engine::refCast<QLString>(item)) images.push_back(text->getString());
        }
        if (QLDictionary* scale = config->tryToGetDictionaryValue(kImageScaleKey, nullptr))
            imageScale = QLDefNumber::create(scale)->floatValueInPixel();
        if (QLDictionary* bound = config->tryToGetDictionaryValue(kBoundSizeKey, nullptr))
            boundSize = bound->tryToGetBoolValue(kUseWinSizeKey, false) ? win : QLDefSize::create(bound)->getSize();
        if (QLDictionary* page = config->tryToGetDictionaryValue(kPageSizeKey, nullptr))
            pageSize = QLDefSize::create(page)->getSize();
        if (QLDictionary* last = config->tryToGetDictionaryValue(kLastPageSizeKey, nullptr))
            lastPageSize = QLDefSize::create(last)->getSize();
    }
    if (!init(images, imageScale, boundSize, pageSize, lastPageSize)) return false;
    if (config && config->contains(kNumOfCacheKey)) {
        auto* number = engine::refCast<QLNumber>(config->objectForKey(kNumOfCacheKey));
        setNumberOfCache(number ? number->intValue() : kDefaultNumberOfCache);
    }
    return true;
}

bool QLMapLayer::init(const std::vector<std::string>& images, float imageScale, const engine::Size& boundSize,
                      const engine::Size& pageSize, const engine::Size& lastPageSize) {
    int count = static_cast<int>(images.size());
    // A zero last page size means that all pages are equal: three pages of 800 give 2400. With a
    // last page of 500 the height is 800 * 2 + 500 = 2100. The max keeps an empty list from
    // counting minus one full pages.
    float height = lastPageSize.equals(engine::Size::ZERO)
                       ? pageSize.height * static_cast<float>(count)
                       : pageSize.height * static_cast<float>(std::max(count, 1) - 1) + lastPageSize.height;
    if (!QLScrollLayer::init(boundSize, engine::Size(pageSize.width, height))) return false;
    m_pageSize = pageSize;
    m_lastPageSize = lastPageSize;
    setBounce(BounceNone);
    setDirection(DirectionVertical);
    for (int i = 0; i < count; ++i) {
        QLMapPage* page = new (std::nothrow) QLMapPage(images[static_cast<size_t>(i)], i, imageScale);
        if (!page) return false;
        page->setLoadedCallback([this](QLMapPage* loaded) { didLoadPageImage(loaded); });
        m_pages.pushBack(page);
        // The vector holds its own reference, so the one from new is given up here.
        page->release();
    }
    return true;
}

QLMapPage* QLMapLayer::getPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    return m_pages.at(static_cast<size_t>(index));
}

// The page's lower edge in view coordinates. The offset falls below zero as the view climbs the
// map: at -1000 with pages of 800, page 1 starts at -200 and page 2 at 600.
float QLMapLayer::pageBottom(int index) const {
    return getContentOffset().y + m_pageSize.height * static_cast<float>(index);
}

void QLMapLayer::showInNode(engine::Node* parent, const engine::Vec2& position) {
    if (!parent) return;
    initPages(position);
    parent->addChild(this);
}

void QLMapLayer::showPage(QLMapPage* page) {
    int index = page->getPageIndex();
    // This runs before it is known whether the page has an image, so a will-show call can go
    // without a did-show call.
    if (willShowPageCallback) willShowPageCallback(this, index);
    if (!page->showInMap(this, m_pageSize)) return;
    m_displayedPages.insert(index, page);
    if (didShowPageCallback) didShowPageCallback(this, index);
}

void QLMapLayer::initPages(const engine::Vec2& position) {
    if (!m_container) return;
    float half = m_boundSize.height / 2.0f;
    // Centres the view on the given height of the map. In a view of 800, a position of 1200 gives
    // 400 - 1200 = -800; positions in the lowest half view stay at 0, and minOffsetY limits the
    // other end.
    float y = position.y <= half ? 0.0f : std::max(half - position.y, minOffsetY());
    m_container->setPosition(engine::Vec2(0.0f, y));
    checkLoadPages();
    for (int i = m_firstIndex; i <= m_lastIndex; ++i) {
        QLMapPage* page = getPage(i);
        if (!page) continue;
        if (willLoadPageCallback) willLoadPageCallback(this, i);
        page->markLoaded();
        // Loading is synchronous here, so the window's pages are there before the first scroll,
        // unlike those that loadPage requests later.
        if (!page->getSprite() && !page->isLoading()) page->load();
        showPage(page);
    }
}

// Picks the pages that overlap the view and widens the range to m_numberOfCache pages where enough
// exist. With ten pages of 800, a view of 800, an offset of -1000 and a count of 7, pages 1 and 2
// are visible and 5 are extra: 2 below and 3 above. Only one page exists below, so the spare one
// goes above and the window is 0 to 6.
void QLMapLayer::checkLoadPages() {
    int count = static_cast<int>(m_pages.size());
    if (count == 0 || m_pageSize.height <= 0.0f) {
        m_firstIndex = 0;
        // A last index below the first makes the window empty, so loops over it do not run and
        // inWindow is false for every index.
        m_lastIndex = -1;
        return;
    }
    float y = getContentOffset().y;
    float viewHeight = m_boundSize.height;
    int first = std::min(static_cast<int>(std::fabs(y) / m_pageSize.height), count - 1);
    int visible = 1;
    while (first + visible - 1 < count - 1 && pageBottom(first + visible) < viewHeight) ++visible;
    int last = first + visible - 1;

    if (visible < m_numberOfCache) {
        int extra = m_numberOfCache - visible;
        int below = static_cast<int>(extra * 0.5f);
        int above = extra - below;
        int roomAbove = count - 1 - last;
        // Near the top of the map the places that cannot be filled above move below. With page 8
        // of 0 to 9 alone visible and 6 extra, 3 and 3 become 5 below and 1 above, giving 3 to 9.
        if (roomAbove < above) {
            below += above - roomAbove;
            above = roomAbove;
        }
        first -= below;
        if (first < 0) {
            above += -first;
            first = 0;
        }
        last = std::min(last + above, count - 1);
    }
    m_firstIndex = first;
    m_lastIndex = last;
}

void QLMapLayer::containerDidScroll() {
    int oldFirst = m_firstIndex;
    int oldLast = m_lastIndex;
    checkLoadPages();
    if (oldFirst == m_firstIndex && oldLast == m_lastIndex) {
        int windowSize = m_lastIndex - m_firstIndex + 1;
        // The window stands still, but its pages may have come near the view since the last call.
        // Once as many are displayed as the window holds, the check is skipped.
        if (static_cast<int>(m_displayedPages.size()) != windowSize)
            for (int i = m_firstIndex; i <= m_lastIndex; ++i) checkDisplayPage(i);
        return;
    }
    // Walks the span of both windows. Going from 0 to 6 to 1 to 7, page 0 is unloaded and page 7
    // loaded; pages in both windows, or in neither, are left alone.
    int from = std::min(oldFirst, m_firstIndex);
    int to = std::max(oldLast, m_lastIndex);
    for (int i = from; i <= to; ++i) {
        bool wasIn = i >= oldFirst && i <= oldLast;
        bool isIn = inWindow(i);
        if (wasIn && !isIn)
            unloadPage(i);
        else if (!wasIn && isIn)
            loadPage(i);
    }
}

bool QLMapLayer::willPageDisplay(int index) {
    float bottom = pageBottom(index);
    float top = bottom + m_pageSize.height;
    float viewHeight = m_boundSize.height;
    // With pages and a view of 800 the margin is 80, so a page whose bottom is at 850 already
    // counts, while one at 900 does not.
    float margin = m_pageSize.height * kDisplayMargin;
    if (bottom >= 0.0f && bottom <= viewHeight + margin) return true;
    if (top >= -margin && top <= viewHeight) return true;
    // A page taller than the view covers it with both edges outside.
    return bottom <= 0.0f && top >= viewHeight;
}

// The gap between page and view, zero when they touch or overlap. unloadPage uses it to choose
// which cached page to give up.
float QLMapLayer::distanceToDisplay(int index) {
    float bottom = pageBottom(index);
    float top = bottom + m_pageSize.height;
    float viewHeight = m_boundSize.height;
    if (bottom > viewHeight) return bottom - viewHeight;
    if (top < 0.0f) return std::fabs(top);
    return 0.0f;
}

void QLMapLayer::checkDisplayPage(int index) {
    QLMapPage* page = getPage(index);
    if (!page || page->isDisplayed() || !willPageDisplay(index)) return;
    showPage(page);
}

void QLMapLayer::loadPage(int index) {
    QLMapPage* page = getPage(index);
    if (!page) return;
    if (page->isLoaded()) {
        if (willPageDisplay(index)) showPage(page);
        return;
    }
    if (willLoadPageCallback) willLoadPageCallback(this, index);
    QLMapPage* copy = m_cachedPages.at(index);
    // The page takes its own reference to the sprite or image before the cache entry, and with it
    // the copy, is erased.
    if (copy && page->loadFromCache(copy)) {
        m_cachedPages.erase(index);
        if (willPageDisplay(index)) showPage(page);
        return;
    }
    page->loadAsync();
    // A file that answered at once may already have shown the page.
    if (page->isDisplayed() && !m_displayedPages.contains(index)) m_displayedPages.insert(index, page);
}

int QLMapLayer::cacheCapacity() const {
    // A window of 7 leaves 5 cached pages and one of 11 leaves 1; from 12 on nothing is cached.
    return m_numberOfCache <= kMaxWindowWithCache ? kMaxHeldPages - m_numberOfCache : 0;
}

void QLMapLayer::unloadPage(int index) {
    QLMapPage* page = getPage(index);
    if (!page) return;
    int capacity = cacheCapacity();
    if (capacity > 0) {
        if (static_cast<int>(m_cachedPages.size()) >= capacity) {
            int farthest = -1;
            // Starting below zero lets even a page at distance 0 be chosen, so a full cache gives
            // up an entry. On equal distances the one visited last goes.
            int farthestDistance = -1;
            for (const auto& entry : m_cachedPages) {
                int distance = static_cast<int>(distanceToDisplay(entry.first));
                if (distance >= farthestDistance) {
                    farthestDistance = distance;
                    farthest = entry.first;
                }
            }
            if (farthest >= 0) m_cachedPages.erase(farthest);
        }
        if (static_cast<int>(m_cachedPages.size()) < capacity && !m_cachedPages.contains(index)) {
            // The copy only holds the sprite or image. Its scale of 1 does not matter, as the page
            // applies its own when shown again.
            QLMapPage* copy = new (std::nothrow) QLMapPage(page->getTextureFile(), index, 1.0f);
            if (copy) {
                copy->createCache(page);
                // A page still waiting for its image has nothing to keep, so its empty copy is
                // dropped.
                if (copy->getSprite() || copy->getImage()) m_cachedPages.insert(index, copy);
                copy->release();
            }
        }
    }
    // This must follow the copying, because unload releases the sprite and image that the copy
    // shares.
    page->unload();
    m_displayedPages.erase(index);
    if (didUnloadPageCallback) didUnloadPageCallback(this, index);
}

void QLMapLayer::didLoadPageImage(QLMapPage* page) {
    // The callback also runs when the file did not decode; isLoaded is then false. A page still
    // far from the view waits for checkDisplayPage.
    if (!page || !page->isLoaded() || !willPageDisplay(page->getPageIndex())) return;
    showPage(page);
}

void QLMapLayer::checkTouchMoveX() {
    QLScrollLayer::checkTouchMoveX();
}

void QLMapLayer::checkTouchMoveY() {
    QLScrollLayer::checkTouchMoveY();
    // The base class adjusts the move first, so the page limit applies to what is left of it.
    m_moveDelta.y = checkMoveY(m_moveDelta.y);
}

void QLMapLayer::scrollDeceleratingTo(const engine::Vec2& position) {
    if (!m_container) return;
    float y = m_container->getPositionY();
    m_container->setPosition(engine::Vec2(position.x, y + checkMoveY(position.y - y)));
}

// Returns dy, shortened if it would uncover a page in the window that has no image yet. A positive
// dy uncovers pages below, a negative one pages above.
float QLMapLayer::checkMoveY(float dy) {
    if (!m_container || m_pageSize.height <= 0.0f) return dy;
    float pageHeight = m_pageSize.height;
    float y = m_container->getPositionY();
    float viewHeight = m_boundSize.height;
    if (dy > 0.0f) {
        if (std::fabs(y) < pageHeight) return dy;
        int g = static_cast<int>(std::fabs(y) / pageHeight);
        int below = g - 1;
        QLMapPage* page = getPage(below);
        if (y + pageHeight * static_cast<float>(g) + dy >= 0.0f && page && !page->isLoaded() && inWindow(below)) {
            // Stops with the missing page's top one point under the view. At y = -1000 with pages
            // of 800, g is 1; a dy of 250 becomes 199, so y ends at -801. The max keeps the limit
            // from turning the move back.
            dy = std::max(-pageHeight * static_cast<float>(g) - y - 1.0f, 0.0f);
            if (!page->isLoading()) loadPage(below);
        }
    } else if (dy < 0.0f) {
        // The first page whose bottom is at or above the view's top. At y = -1000 with view and
        // pages of 800, 1800 / 800 rounds up to 3; a dy of -700 becomes -599, which leaves page 3
        // starting at 801.
        int g = static_cast<int>(std::ceil(std::fabs(viewHeight - y) / pageHeight));
        QLMapPage* page = getPage(g);
        if (page && y + pageHeight * static_cast<float>(g) + dy <= viewHeight && !page->isLoaded() && inWindow(g)) {
            dy = std::min(viewHeight + 1.0f - pageHeight * static_cast<float>(g) - y, 0.0f);
            // A page that is neither loaded nor loading, such as one whose decode failed, is
            // requested again.
            if (!page->isLoading()) loadPage(g);
        }
    }
    return dy;
}

} // namespace quillo2d
