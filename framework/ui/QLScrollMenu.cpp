/*
 * Tells a tap on a button from a drag that starts on one. onTouchBegan turns away touches outside
 * a clipping ancestor, lets the engine menu pick an item and notes where the finger went down.
 * onTouchMoved compares later positions with that point, and onTouchEnded then finishes the touch
 * as a press or as a cancel. The listener from enableTouch is kept in m_scrollTouchListener, so
 * that disableTouch or the destructor can unregister it.
 */
#include "framework/ui/QLScrollMenu.h"

#include "framework/ui/QLTouchListener.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLClipLayer.h"

namespace quillo2d {

QLScrollMenu* QLScrollMenu::create() {
    return engine::createAutoreleased<QLScrollMenu>();
}

QLScrollMenu::QLScrollMenu() = default;

QLScrollMenu::~QLScrollMenu() {
    QLTouchListener::unregister(this, m_scrollTouchListener);
}

// Not the engine menu's initialisation: that one registers a swallowing listener of its own.
bool QLScrollMenu::init() {
    if (!engine::Layer::init()) return false;
    m_enabled = true;
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setAnchorCountsForPosition(true);
    setPosition(engine::Vec2(0.0f, 0.0f));
    m_selectedItem = nullptr;
    m_state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_beginLocation = engine::Vec2(0.0f, 0.0f);
    m_moved = false;
    enableTouch();
    return true;
}

void QLScrollMenu::enableTouch() {
    // A second registration would overwrite m_scrollTouchListener and leave no way to unregister
    // the first listener.
    if (m_touchEnabled) return;
    m_touchEnabled = true;
    m_scrollTouchListener = QLTouchListener::registerFor(this, m_swallowTouches);
}

void QLScrollMenu::disableTouch() {
    if (!m_touchEnabled) return;
    QLTouchListener::unregister(this, m_scrollTouchListener);
    m_touchEnabled = false;
}

bool QLScrollMenu::isInsideClippingAncestors(engine::Touch* touch) const {
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        auto* clip = dynamic_cast<QLClipLayer*>(node);
        if (!clip || !clip->getClipTopBounds()) continue;
        // The test runs in the clip layer's own space, so the layer's position and scale are
        // already accounted for.
        engine::Vec2 local = clip->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = clip->getContentSize();
        if (!engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) return false;
    }
    return true;
}

bool QLScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isInsideClippingAncestors(touch)) return false;
    if (!engine::Menu::onTouchBegan(touch, event)) return false;
    m_beginLocation = touch->getLocation();
    m_moved = false;
    return true;
}

void QLScrollMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // m_moved latches: with the default of 5, a finger that goes 6 points away and comes back to 2
    // is still a scroll, and the engine menu gets no further moves that could select an item
    // again.
    if (touch->getLocation().distance(m_beginLocation) >= m_moveToCancel) {
        m_moved = true;
        if (m_selectedItem) {
            m_selectedItem->unselected();
            m_selectedItem = nullptr;
        }
    }
    if (m_moved) return;
    engine::Menu::onTouchMoved(touch, event);
}

void QLScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The flag is not reset here, so isMoved still tells how the last touch ended until the next
    // one is accepted.
    if (m_moved)
        engine::Menu::onTouchCancelled(touch, event);
    else
        engine::Menu::onTouchEnded(touch, event);
}

void QLScrollMenu::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Menu::onTouchCancelled(touch, event);
    m_moved = false;
    m_beginLocation = engine::Vec2(0.0f, 0.0f);
}

} // namespace quillo2d
