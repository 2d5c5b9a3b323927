#pragma once
// A layer of menu items that claims a touch landing on an enabled, visible item, follows the
// finger (the item under it is selected), activates the item when the finger lifts over it and
// unselects it when the touch is cancelled. Its state is open to subclasses: the scroll-aware
// menu of the framework turns a press into a scroll by driving these members.
#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class EventListenerTouchOneByOne;

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    // The menu listens at scene-graph priority and swallows the touches it claims.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    // Items stacked top to bottom, centred on the menu's origin.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;

protected:
    // The enabled, visible item under the touch, the topmost first.
    virtual MenuItem* getItemForTouch(Touch* touch);

    bool m_enabled = true;
    State m_state = State::WAITING;
    MenuItem* m_selectedItem = nullptr; // a child; not retained
    EventListenerTouchOneByOne* m_touchListener = nullptr; // retained
};

} // namespace engine
