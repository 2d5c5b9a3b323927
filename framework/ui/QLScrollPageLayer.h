#pragma once
// A clip layer whose content is a row or a column of equal pages that the finger drags one at a
// time: on release the content snaps to the nearest page, or to the next one after a flick,
// with the current page centred in the view. Dragging past the first or last page meets a
// rubber band. There is no coasting.
#include <functional>
#include <string>

#include "framework/ui/QLClipLayer.h"
#include "framework/ui/QLContainerLayer.h"
#include "framework/ui/QLScrollClock.h"

namespace quillo2d {

class QLScrollPageLayer : public QLContainerLayer<QLClipLayer> {
public:
    enum Direction : int {
        DirectionHorizontal = 1,
        DirectionVertical = 2,
    };

    std::function<void(QLScrollPageLayer*)> beginDragCallback;
    std::function<void(QLScrollPageLayer*)> endDragCallback;
    std::function<void(QLScrollPageLayer*, int)> willMoveToPageCallback;
    std::function<void(QLScrollPageLayer*, int)> didMoveToPageCallback;
    std::function<void(QLScrollPageLayer*)> didScrollCallback;

    static QLScrollPageLayer* create(const engine::Size& boundSize);
    static QLScrollPageLayer* create(const engine::Size& boundSize, const engine::Size& pageSize);
    static QLScrollPageLayer* create(const engine::Size& boundSize, const engine::Size& pageSize, int numberOfPage);
    QLScrollPageLayer();
    ~QLScrollPageLayer() override;

    bool init(const engine::Size& size) override;
    virtual bool init(const engine::Size& boundSize, const engine::Size& pageSize);
    virtual bool init(const engine::Size& boundSize, const engine::Size& pageSize, int numberOfPage);
    virtual void setDirection(Direction direction);
    virtual Direction getDirection() { return m_direction; }
    virtual void setBoundSize(const engine::Size& size);
    virtual engine::Size getBoundSize() { return m_boundSize; }
    virtual void setPageSize(const engine::Size& size);
    virtual engine::Size getPageSize() { return m_pageSize; }
    virtual void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    virtual bool isScrollEnabled() { return m_scrollEnabled; }
    virtual void setBounceRate(float rate);
    virtual float getBounceRate() { return m_bounceRate; }
    virtual void setNumberOfPage(int number);
    virtual int getNumberOfPage() { return m_numberOfPage; }
    virtual void scrollToPage(int page, bool animated);
    virtual void setCurrentPage(int page) { scrollToPage(page, false); }
    virtual int getCurrentPage() { return m_currentPage; }
    virtual void checkTouchMoveX();
    virtual void checkTouchMoveY();
    virtual float minOffsetX();
    virtual float maxOffsetX();
    virtual float minOffsetY();
    virtual float maxOffsetY();
    virtual engine::Vec2 positionForPage(int page);
    virtual int pageForPosition(const engine::Vec2& position);
    virtual void moveToPage(int page);
    virtual void didMoveToPage(engine::Ref* object);
    virtual void startCheckingScroll();
    virtual void stopCheckingScroll();
    virtual void checkingScroll(float dt);

    bool isDragging() const { return m_dragging; }

    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    // Container size and place after a layout setter; no move while a finger drags.
    void applyLayout();
    int clampPage(int page) const;
    // The delta a drag keeps past the first or last page: the rubber band.
    float bandedDelta(float position, float delta, float minOffset, float maxOffset, float pageLength,
                      float boundLength) const;

    Direction m_direction = DirectionHorizontal;
    int m_numberOfPage = 0;
    int m_currentPage = 0;
    engine::Size m_pageSize;
    engine::Size m_boundSize;
    float m_bounceRate = 0.5f;
    bool m_scrollEnabled = true;
    engine::Vec2 m_beginLocation;
    engine::Vec2 m_lastLocation;
    engine::Vec2 m_moveDelta;
    bool m_dragging = false;
    bool m_scrollCheck = false;
    QLScrollClock::TimePoint m_previousMoveTime;
    QLScrollClock::TimePoint m_lastMoveTime;
};

} // namespace quillo2d
