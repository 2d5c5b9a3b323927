#pragma once
// Delivers touches, keys and custom events to registered listeners. Order: fixed priorities
// below 0 (lowest first), then scene-graph listeners (the node drawn on top first), then fixed
// priorities above 0. A scene-graph listener acts only while its node is running in the running
// scene and not paused. Listeners may be added and removed from inside a handler: removed ones
// hear nothing more, added ones start with the next event.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The listener is retained until it is removed; a listener is registered once only.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; answers it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    bool hasEventListener(const EventListener* listener) const;
    size_t getListenerCount() const { return m_listeners.size(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // Touches of one phase, each delivered one by one.
    void dispatchTouchEvent(EventTouch* event);

private:
    // Listeners of a type in delivery order, each retained for the duration of the dispatch.
    std::vector<EventListener*> collect(EventListener::Type type) const;
    bool isListenerActive(const EventListener* listener) const;
    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void dispatchTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event,
                       bool* swallowed);
    void forgetTouch(int id);
    void removeListenersIf(const std::function<bool(const EventListener*)>& matches);

    // Drawing order of the running scene: a node drawn later gets a higher number. Rebuilt only
    // when the scene graph changed since the last dispatch.
    struct DrawOrder {
        unsigned long version = static_cast<unsigned long>(-1);
        const Node* scene = nullptr;
        std::unordered_map<const Node*, int> order;
    };
    mutable DrawOrder m_drawOrder;

    std::vector<EventListener*> m_listeners; // retained, in order of registration
    bool m_enabled = true;
};

} // namespace engine
