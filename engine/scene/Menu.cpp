/*
 * Turns a touch into at most one button press by moving between a waiting and a tracking state. A
 * touch is claimed only if it begins on a usable item; the hit test runs again on each move, so
 * the highlighted item may change, or become none, before the finger lifts. The selected item is a
 * plain pointer to a child, so removing that child or leaving the scene resets pointer and state
 * together, and a later release finds nothing to activate.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
constexpr float kDefaultItemPadding = 5.0f;
} // namespace

Menu* Menu::create() {
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items) list.pushBack(item);
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    return engine::createInitialized<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

// The listener's callbacks capture this menu as a plain pointer and must not stay registered after
// it.
Menu::~Menu() {
    if (m_touchListener) m_eventDispatcher->removeEventListener(m_touchListener);
    safeRelease(m_touchListener);
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_enabled = true;
    // Centred in the window: items placed around (0, 0) appear around the window's centre.
    Size winSize = Director::getInstance()->getWinSize();
    setPosition(Vec2(winSize.width / 2.0f, winSize.height / 2.0f));
    // Colour and opacity set on the menu carry over to its items, so a whole menu can be faded at
    // once.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) addChild(item);
    m_selectedItem = nullptr;
    m_state = State::WAITING;

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // These wrappers call virtual methods, so a subclass can change the touch handling without
    // registering another listener.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    assignRetained(m_touchListener, listener);
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // The state test turns away a second finger while the first is still tracked.
    if (m_state != State::WAITING || !m_visible || !m_enabled) return false;
    // The menu's own flag says nothing about its ancestors: a menu inside a hidden panel must not
    // take touches.
    for (Node* node = m_parent; node; node = node->getParent())
        if (!node->isVisible()) return false;
    m_selectedItem = getItemForTouch(touch);
    if (!m_selectedItem) return false;
    m_state = State::TRACKING_TOUCH;
    m_selectedItem->selected();
    return true;
}

// The touch stays tracked when the finger leaves the items. Sliding from item A over a gap to item
// B unselects A, leaves no item selected, then selects B; lifting there activates B.
void Menu::onTouchMoved(Touch* touch, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForTouch(touch);
    // Staying on the same item, or on none, must not repeat the selection calls.
    if (item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    // Back to waiting before the callback runs, so that the menu can take a new touch whatever the
    // callback does.
    m_state = State::WAITING;
    MenuItem* item = m_selectedItem;
    // The finger lifted away from the items, so nothing is activated.
    if (!item) return;
    // Disabled while the finger was down (a dialog starting to close): the press comes to nothing.
    if (!m_enabled) {
        item->unselected();
        return;
    }
    // Activation may remove the item or the menu, or replace the scene.
    retain();
    item->retain();
    // The item returns to its unpressed look first, so the callback sees it released.
    item->unselected();
    item->activate();
    item->release();
    release();
}

// Unselects without activating; the next touch can then be claimed.
void Menu::onTouchCancelled(Touch*, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_state = State::WAITING;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) return nullptr; // a menu scaled to nothing shows no item
    // Item rectangles are in the menu's space, so the touch is converted once here and compared
    // with each of them.
    Vec2 location = toWorld.inverse().apply(touch->getLocation());
    // Brings the children into drawing order, so that the backward walk below meets the one drawn
    // last first. Of two overlapping items at z 0 and z 1, the one at z 1 wins.
    sortAllChildren();
    const std::vector<Node*>& children = m_children.data();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items, such as decorations, give null here and are skipped.
        auto* item = refCast<MenuItem>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(location)) return item;
    }
    return nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The pointer holds no reference, so it is dropped before the child goes; the waiting state
    // makes the rest of that touch count for nothing.
    if (child && child == m_selectedItem) {
        m_selectedItem = nullptr;
        m_state = State::WAITING;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    // The pressed item goes with the others; a release must not find it afterwards.
    m_selectedItem = nullptr;
    m_state = State::WAITING;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

// A touch under way ends here without activation, so the menu is ready for a new one if it enters
// a scene again.
void Menu::onExit() {
    if (m_state == State::TRACKING_TOUCH) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_state = State::WAITING;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultItemPadding);
}

// Scaled heights are used, and x is reset to 0. Heights 40 and 20 with padding 5 give a total of
// 65: y starts at 32.5, the first centre lands at 12.5, y drops to -12.5 and the second centre
// lands at -22.5. Positions are centres, which relies on the middle anchor that items get at
// initialisation.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = m_children.data();
    if (children.empty()) return;
    // Starting at minus one padding cancels the extra one added by the loop: n items have n - 1
    // gaps.
    float height = -padding;
    for (Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.0f, y - h / 2.0f));
        y -= h + padding;
    }
}

} // namespace engine
