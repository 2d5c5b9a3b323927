#pragma once
// A tall, vertically scrolling map of stacked page images, page 0 at the bottom, of which only
// a window of pages around the view is held: pages entering the window are taken from a small
// cache of recently dropped pages or decoded on the image worker, shown once they near the
// view and dropped when they leave it. The scroll stops one point short of a page whose image
// is not there yet.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "framework/ui/QLMapPage.h"
#include "framework/ui/QLScrollLayer.h"

namespace quillo2d {

class QLMapLayer : public QLScrollLayer {
public:
    using PageCallback = std::function<void(QLMapLayer*, int)>;

    PageCallback willLoadPageCallback;
    PageCallback willShowPageCallback;
    PageCallback didShowPageCallback;
    PageCallback didUnloadPageCallback;

    static QLMapLayer* create(const std::string& plistFile);
    static QLMapLayer* create(const std::vector<std::string>& images, float imageScale, const engine::Size& boundSize,
                              const engine::Size& pageSize, const engine::Size& lastPageSize);
    QLMapLayer();
    ~QLMapLayer() override;

    virtual bool init(const std::string& plistFile);
    virtual bool init(const std::vector<std::string>& images, float imageScale, const engine::Size& boundSize,
                      const engine::Size& pageSize, const engine::Size& lastPageSize);
    virtual int getNumberOfPage() { return static_cast<int>(m_pages.size()); }
    virtual int getNumberOfCache() { return m_numberOfCache; }
    virtual void setNumberOfCache(int number) { m_numberOfCache = number; }
    virtual engine::Size getPageSize() { return m_pageSize; }
    virtual void showInNode(engine::Node* parent, const engine::Vec2& position);
    virtual void initPages(const engine::Vec2& position);
    virtual void checkLoadPages();
    virtual float checkMoveY(float dy);
    virtual bool willPageDisplay(int index);
    virtual float distanceToDisplay(int index);
    virtual QLMapPage* getPage(int index);
    virtual void checkDisplayPage(int index);
    virtual void loadPage(int index);
    virtual void unloadPage(int index);
    virtual void didLoadPageImage(QLMapPage* page);

    int getFirstIndex() const { return m_firstIndex; }
    int getLastIndex() const { return m_lastIndex; }
    size_t getDisplayedCount() const { return m_displayedPages.size(); }
    bool isPageDisplayed(int index) const { return m_displayedPages.contains(index); }
    bool isPageCached(int index) const { return m_cachedPages.contains(index); }
    size_t getCachedCount() const { return m_cachedPages.size(); }

    void checkTouchMoveX() override;
    void checkTouchMoveY() override;
    void scrollDeceleratingTo(const engine::Vec2& position) override;
    void containerDidScroll() override;

protected:
    float pageBottom(int index) const;
    bool inWindow(int index) const { return index >= m_firstIndex && index <= m_lastIndex; }
    // The will-show, show and did-show steps; the page counts as displayed only when it showed.
    void showPage(QLMapPage* page);
    int cacheCapacity() const;

    engine::Size m_pageSize = engine::Size(480.0f, 800.0f);
    engine::Size m_lastPageSize;
    int m_numberOfCache = 7;
    int m_firstIndex = 1;
    int m_lastIndex = 1;
    engine::Vector<QLMapPage*> m_pages;
    engine::IntMap<QLMapPage*> m_displayedPages;
    engine::IntMap<QLMapPage*> m_cachedPages;
};

} // namespace quillo2d
