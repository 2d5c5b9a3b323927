/*
 * Keeps the scrolling state and offers most steps as virtual methods, so a subclass can change one
 * step and keep the rest. Touch handlers write the drag state and the velocity, the coasting step
 * uses up the velocity, and the relocation flags tell both that an axis is on its way back. The
 * container's position is the only record of the offset: 0 at one end and negative towards the
 * other.
 */
#pragma once
// A clip layer holding one inner node, the container, that the finger drags: it follows with a
// rubber-band resistance beyond its edges, coasts after release, brakes and springs back when
// it runs past an edge, and reports every move. Children added to the layer go into the
// container; bound children stay fixed on the layer while the content scrolls.
#include <deque>
#include <functional>
#include <string>

#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLClipLayer.h"
#include "framework/ui/QLContainerLayer.h"
#include "framework/ui/QLScrollClock.h"

namespace quillo2d {

class QLScrollLayer : public QLContainerLayer<QLClipLayer> {
public:
    // The code compares these as whole values and does not test them as bits. DirectionNone makes
    // onTouchBegan refuse the touch.
    enum Direction : int {
        DirectionNone = 0,
        DirectionHorizontal = 1,
        DirectionVertical = 2,
        DirectionBoth = 3,
    };
    // BounceNormal lets a finger pull up to half a frame past an edge before the content stops
    // following, BounceSoft a quarter; BounceNone holds the content at the edge.
    enum Bounce : int {
        BounceNone = 0,
        BounceNormal = 1,
        BounceSoft = 2,
    };
    // One finger sample: where it was and when, as read from QLScrollClock.
    struct Touch {
        engine::Vec2 location;
        QLScrollClock::TimePoint time;
    };

    // Also called for moves the code makes itself, such as coasting, spring-backs and
    // setContentOffset, so a handler that sets the offset calls itself again.
    std::function<void(QLScrollLayer*)> didScrollCallback;
    std::function<void(QLScrollLayer*)> beginDragCallback;
    std::function<void(QLScrollLayer*, bool)> endDragCallback;

    static QLScrollLayer* create(const engine::Size& viewSize);
    static QLScrollLayer* create(const engine::Size& viewSize, const engine::Size& scrollSize);
    QLScrollLayer();
    ~QLScrollLayer() override;

    virtual bool init(const engine::Size& viewSize, const engine::Size& scrollSize);
    virtual void setDirection(Direction direction) { m_direction = direction; }
    virtual Direction getDirection() { return m_direction; }
    // The share of speed kept per coasting frame, so a higher value coasts longer.
    virtual void setDeceleration(float deceleration);
    virtual float getDeceleration() { return m_deceleration; }
    virtual void setBounce(Bounce bounce) { m_bounce = bounce; }
    virtual Bounce getBounce() { return m_bounce; }
    virtual void setBoundSize(const engine::Size& size);
    virtual engine::Size getBoundSize() { return m_boundSize; }
    virtual void setScrollSize(const engine::Size& size);
    virtual engine::Size getScrollSize();
    // In points. A negative value sets no limit of its own, and 0 stops the content at the edge
    // even when a bounce is chosen.
    virtual void setMaxBounceDistanceX(float distance) { m_maxBounceDistanceX = distance; }
    virtual void setMaxBounceDistanceY(float distance) { m_maxBounceDistanceY = distance; }
    virtual float getMaxBounceDistanceX() { return m_maxBounceDistanceX; }
    virtual float getMaxBounceDistanceY() { return m_maxBounceDistanceY; }
    virtual void setContentOffset(const engine::Vec2& offset, bool animated);
    // An override changes m_moveDelta, not the container; onTouchMoved adds the result to the
    // position afterwards.
    virtual void checkTouchMoveX();
    virtual void checkTouchMoveY();
    virtual void startScrollDecelerating();
    virtual void stopScrollDecelerating();
    virtual void stopScrollAction();
    virtual void scrollDecelerating(float dt);
    // Returns whether the axis is past an edge, in which case scrollDecelerating leaves out the
    // normal decay.
    virtual bool scrollDeceleratingX(float dt);
    virtual bool scrollDeceleratingY(float dt);
    virtual void scrollDeceleratingTo(const engine::Vec2& position);
    // An override bypasses the limit in setDeceleration and must itself stay below 1, or coasting
    // does not end.
    virtual float deceleratingRateValue() { return m_deceleration; }
    virtual bool shouldRelocateX();
    virtual bool shouldRelocateY();
    virtual void relocateContainerX(bool animated);
    virtual void relocateContainerY(bool animated);
    // An override must still clear the flag. Otherwise the axis counts as relocating, and the
    // per-frame check keeps running, until a drag release or setContentOffset resets it.
    virtual void didRelocatedX() { m_relocatingX = false; }
    virtual void didRelocatedY() { m_relocatingY = false; }
    virtual void checkRelocateScroll(float dt);
    virtual void checkShouldRelocate();
    // These four limit dragging and coasting only. Spring-backs work from the frame and scroll
    // lengths, so a subclass with other limits has to adapt the relocation methods as well.
    virtual float maxOffsetX();
    virtual float minOffsetX();
    virtual float maxOffsetY();
    virtual float minOffsetY();
    virtual void containerDidScroll() {}

    engine::Vec2 getContentOffset() const;
    const engine::Vec2& getVelocity() const { return m_velocity; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    bool isRelocating() const { return m_relocatingX || m_relocatingY; }

    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    // Whether this layer and every ancestor are visible.
    bool isShownInTree() const;
    float resistanceFactor(float overshoot, float boundLength, float maxBounceDistance) const;
    float clampAxis(float value, float minOffset, float maxOffset, float allowance) const;
    float touchAllowance(float maxBounceDistance) const;
    float coastingRoom(float boundLength, float maxBounceDistance) const;
    bool isPastEdge(float position, float boundLength, float scrollLength) const;
    // Changes both references: the axis velocity, and the braking rate it picks on first use. True
    // means the axis has stopped and may spring back.
    bool decelerateAxis(float dt, float position, float boundLength, float scrollLength, float maxBounceDistance,
                        float& velocity, float& bounceDeceleration);
    void reportScroll();
    // Where a relocation takes an axis: the nearer end of the valid offsets.
    float relocationTarget(float position, float boundLength, float scrollLength) const;
    void runRelocation(engine::ActionInterval* move, const std::function<void()>& done, int tag);
    void scheduleRelocationCheck();

    Direction m_direction = DirectionBoth;
    float m_deceleration = 0.95f;
    Bounce m_bounce = BounceNormal;
    float m_maxBounceDistanceX = -1.0f;
    float m_maxBounceDistanceY = -1.0f;
    engine::Size m_boundSize;
    bool m_dragging = false;
    // Used for the release speed only when the touch lasted less than 0.1 s.
    engine::Vec2 m_beginLocation;
    engine::Vec2 m_lastLocation;
    engine::Vec2 m_moveDelta;
    engine::Vec2 m_velocity;
    // Below 0 means that no braking rate has been chosen since the last release.
    float m_bounceDecelerationX = -1.0f;
    float m_bounceDecelerationY = -1.0f;
    QLScrollClock::TimePoint m_beginTime;
    // Keeps its value after release. A second accepted touch replaces it, and events of the first
    // are then ignored.
    int m_touchId = 0;
    // Oldest first, limited to ten entries; emptied when a touch begins and when a drag ends.
    std::deque<Touch> m_recentLocations;
    bool m_decelerating = false;
    bool m_relocatingX = false;
    bool m_relocatingY = false;
    // True while checkRelocateScroll is scheduled.
    bool m_relocationCheck = false;
};

} // namespace quillo2d
