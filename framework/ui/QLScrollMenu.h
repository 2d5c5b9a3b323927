#pragma once
// A menu for buttons inside scroll and clip layers: it does not swallow touches, so the scroll
// layer under it still gets the drag; a press becomes a scroll once the finger has moved a few
// points; and touches outside the visible part of a clipping ancestor are ignored.
#include "engine/scene/EventListener.h"
#include "engine/scene/Menu.h"

namespace quillo2d {

class QLScrollMenu : public engine::Menu {
public:
    static QLScrollMenu* create();
    QLScrollMenu();
    ~QLScrollMenu() override;

    bool init() override;
    virtual void setMoveToCancenl(float distance) { m_moveToCancel = distance; }
    virtual void enableTouch();
    virtual void disableTouch();

    float getMoveToCancel() const { return m_moveToCancel; }
    bool isMoved() const { return m_moved; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    // Whether the touch lies inside the rectangle of every clipping ancestor.
    bool isInsideClippingAncestors(engine::Touch* touch) const;

    float m_moveToCancel = 5.0f;
    bool m_touchEnabled = false;
    bool m_swallowTouches = false;
    engine::EventListenerTouchOneByOne* m_scrollTouchListener = nullptr; // retained while registered
    engine::Vec2 m_beginLocation;
    bool m_moved = false;
};

} // namespace quillo2d
