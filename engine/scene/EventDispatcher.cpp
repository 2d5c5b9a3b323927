/*
 * Keeps a table of retained listeners and hands each event to those that match its type, in
 * delivery order. A dispatch takes a retained copy of the matching listeners from collect, walks
 * it with an isListenerActive test at the moment of delivery, and releases it at the end, so
 * handlers may change the table in the middle of the walk. Touches take a longer path:
 * dispatchTouch keeps claims per listener, and forgetTouch clears them at the start and end of a
 * touch. The drawing-order numbers behind scene-graph delivery are cached between dispatches and
 * shared by all event types.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Positive, so listeners added by name alone come after the scene-graph ones; 0 would be refused
// by addEventListenerWithFixedPriority.
constexpr int kCustomListenerPriority = 1;

// A handler may remove its own node from the scene (a dialog closing on a tap or the back key):
// the node stays alive until the handler returns.
class KeepNodeAlive {
public:
    // A node already on its way out (count 0, inside its destructor) is left alone: holding it
    // would delete it a second time.
    explicit KeepNodeAlive(Node* node) : m_node(node && node->getReferenceCount() > 0 ? node : nullptr) {
        if (m_node) m_node->retain();
    }
    // If the handler dropped the last other reference, the node is destroyed here, once the
    // handler has returned.
    ~KeepNodeAlive() {
        if (m_node) m_node->release();
    }
    // A copy would release the node a second time for a single retain.
    KeepNodeAlive(const KeepNodeAlive&) = delete;
    KeepNodeAlive& operator=(const KeepNodeAlive&) = delete;

private:
    Node* m_node;
};
} // namespace

EventDispatcher::EventDispatcher() = default;

// Goes through the normal removal, so a listener that someone else still holds ends up
// unregistered and without its node pointer.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Common end of both registration calls: a node means scene graph, a null node means fixed
// priority. A refused listener is left as it was, with no reference taken.
void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: a null listener ignored");
        return;
    }
    // A listener has room for one node and one priority, and removeEventListener erases a single
    // entry, so a second entry would be left behind.
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is registered already");
        return;
    }
    // This turns away a touch listener without onTouchBegan; dispatchTouch calls that handler
    // without testing it.
    if (!listener->checkAvailable()) {
        log("EventDispatcher: the listener has no handler");
        return;
    }
    listener->retain();
    listener->setRegistration(node, fixedPriority);
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    // The 0 is a filler: collect sorts node listeners by drawing order and does not read their
    // priority.
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 belongs to the scene graph");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

// Answers null for an empty name, which init refuses, and for an empty callback, which addListener
// refuses. The table's retain is what keeps the listener, so a caller that needs it past its
// removal must retain it.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener) return nullptr;
    addEventListenerWithFixedPriority(listener, kCustomListenerPriority);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    // Must come before the release, which may destroy the listener. A dispatch that still holds it
    // in its collected list then finds it unregistered and skips it.
    listener->clearRegistration();
    listener->release();
}

void EventDispatcher::removeListenersIf(const std::function<bool(const EventListener*)>& matches) {
    std::vector<EventListener*> removed;
    // Moves the matches to the tail while the rest keep their order, which collect uses to break
    // ties. With B and D matching, A B C D becomes A C followed by B D.
    auto kept = std::stable_partition(m_listeners.begin(), m_listeners.end(),
                                      [&](const EventListener* listener) { return !matches(listener); });
    removed.assign(kept, m_listeners.end());
    m_listeners.erase(kept, m_listeners.end());
    // Released after the table is consistent: a release may destroy a handler that removes more.
    for (EventListener* listener : removed) {
        listener->clearRegistration();
        listener->release();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    removeListenersIf([node](const EventListener* listener) { return listener->getSceneGraphNode() == node; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // The name is read only while the table is being partitioned, before the first release, so it
    // may even be the string of a listener that is being removed.
    removeListenersIf([&eventName](const EventListener* listener) {
        auto* custom = refCast<EventListenerCustom>(listener);
        return custom && custom->getEventName() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](const EventListener*) { return true; });
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

namespace {
// Numbers a subtree in the order it is drawn: children below z 0, the node itself, then the other
// children. The split relies on sortAllChildren leaving the children in ascending z. For a root
// with childless children at z -1, 0 and 2, the child at -1 gets 0, the root 1, and the others 2
// and 3.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next,
                          const std::vector<Node*>& (*childrenOf)(Node*)) {
    node->sortAllChildren();
    const std::vector<Node*>& children = childrenOf(node);
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order, next, childrenOf);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next, childrenOf);
}
} // namespace

// Fixed priorities -5 and 10 and two nodes numbered 3 and 7 come out as -5, node 7, node 3, 10.
// The caller must release every entry once.
std::vector<EventListener*> EventDispatcher::collect(EventListener::Type type) const {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // The scene is compared as well as the version, so a change of running scene rebuilds the
    // numbers by itself.
    if (m_drawOrder.version != director->getSceneGraphVersion() || m_drawOrder.scene != scene) {
        m_drawOrder.order.clear();
        m_drawOrder.version = director->getSceneGraphVersion();
        m_drawOrder.scene = scene;
        int next = 0;
        if (scene) {
            // The lambda stands inside a member function and so has the dispatcher's access to
            // Node, which the free function lacks.
            numberInDrawingOrder(scene, m_drawOrder.order, next,
                                 [](Node* n) -> const std::vector<Node*>& { return n->m_children.data(); });
        }
    }

    std::vector<EventListener*> negative, graph, positive;
    for (EventListener* listener : m_listeners) {
        if (listener->getType() != type) continue;
        if (listener->getSceneGraphNode()) {
            // A node without a number is outside the running scene, so its listeners are left out;
            // with no running scene only fixed priorities remain. The test also means that
            // operator[] in the sort below finds an entry and never inserts one.
            if (m_drawOrder.order.count(listener->getSceneGraphNode())) graph.push_back(listener);
        } else if (listener->getFixedPriority() < 0) {
            negative.push_back(listener);
        } else {
            positive.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->getFixedPriority() < r->getFixedPriority();
    };
    // Stable sorts, so listeners of equal priority are called in order of registration.
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Topmost first; listeners of one node keep their order of registration.
    auto& order = m_drawOrder.order;
    std::stable_sort(graph.begin(), graph.end(), [&order](const EventListener* l, const EventListener* r) {
        return order[l->getSceneGraphNode()] > order[r->getSceneGraphNode()];
    });

    std::vector<EventListener*> result;
    result.reserve(negative.size() + graph.size() + positive.size());
    result.insert(result.end(), negative.begin(), negative.end());
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), positive.begin(), positive.end());
    // A handler may remove listeners that are still to come; this reference keeps them readable
    // until the walk is over.
    for (EventListener* listener : result) listener->retain();
    return result;
}

// Asked at delivery and not in collect, because an earlier handler of the same event may have
// removed or disabled the listener, or paused its node.
bool EventDispatcher::isListenerActive(const EventListener* listener) const {
    // Registration is tested first: clearRegistration nulls the node, so a removed scene-graph
    // listener would otherwise pass below as a fixed-priority one.
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    Node* node = listener->getSceneGraphNode();
    if (!node) return true;
    Director* director = Director::getInstance();
    return node->isRunning() && node->getScene() == director->getRunningScene() &&
           !director->getScheduler()->isTargetPaused(node);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !m_enabled) return;
    switch (event->getType()) {
    case Event::Type::Touch:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    case Event::Type::Keyboard: {
        auto* key = static_cast<EventKeyboard*>(event);
        std::vector<EventListener*> listeners = collect(EventListener::Type::Keyboard);
        for (EventListener* listener : listeners) {
            // An event that arrives already stopped reaches nobody. The loop is left with break,
            // not return, because the releases below must still run.
            if (event->isStopped()) break;
            if (!isListenerActive(listener)) continue;
            auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
            event->setCurrentTarget(listener->getSceneGraphNode());
            KeepNodeAlive keep(listener->getSceneGraphNode());
            if (key->isPressed()) {
                if (keyboard->onKeyPressed) keyboard->onKeyPressed(key->getKeyCode(), event);
            } else if (keyboard->onKeyReleased) {
                keyboard->onKeyReleased(key->getKeyCode(), event);
            }
        }
        for (EventListener* listener : listeners) listener->release();
        return;
    }
    case Event::Type::Custom: {
        auto* custom = static_cast<EventCustom*>(event);
        std::vector<EventListener*> listeners = collect(EventListener::Type::Custom);
        for (EventListener* listener : listeners) {
            if (event->isStopped()) break;
            if (!isListenerActive(listener)) continue;
            auto* handler = static_cast<EventListenerCustom*>(listener);
            // collect selects by type alone, so the name is matched here.
            if (handler->getEventName() != custom->getEventName()) continue;
            event->setCurrentTarget(listener->getSceneGraphNode());
            KeepNodeAlive keep(listener->getSceneGraphNode());
            handler->call(custom);
        }
        for (EventListener* listener : listeners) listener->release();
        return;
    }
    }
}

// The event lives in this stack frame and delivery is synchronous: userData has to last only for
// the call, and handlers must not keep the event pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event,
                                    bool* swallowed) {
    int id = touch->getID();
    // The reference stays good even if the handler removes the listener, since the collected list
    // still retains it.
    auto& claimed = listener->claimedTouches();
    event->setCurrentTarget(listener->getSceneGraphNode());
    KeepNodeAlive keep(listener->getSceneGraphNode());
    switch (event->getEventCode()) {
    case EventTouch::EventCode::Began:
        if (!isListenerActive(listener)) return;
        // The handler may remove its own listener; its true answer then records no claim and
        // swallows nothing.
        if (listener->onTouchBegan(touch, event) && listener->isRegistered()) {
            claimed.insert(id);
            if (listener->isSwallowTouches()) *swallowed = true;
        }
        return;
    case EventTouch::EventCode::Moved:
        // The claim is kept when the listener is inactive, so one whose node is paused during a
        // drag hears the later moves after it resumes.
        if (!claimed.count(id) || !isListenerActive(listener)) return;
        if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
        return;
    case EventTouch::EventCode::Ended:
        if (!claimed.count(id)) return;
        // Erased before the handler runs, and for an inactive listener too, so the claim ends with
        // the touch whatever the handler does.
        claimed.erase(id);
        if (isListenerActive(listener) && listener->onTouchEnded) listener->onTouchEnded(touch, event);
        return;
    case EventTouch::EventCode::Cancelled:
        if (!claimed.count(id)) return;
        claimed.erase(id);
        if (isListenerActive(listener) && listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
        return;
    }
}

// Walks the whole table and not a collected list, so listeners outside the running scene lose
// their claims too.
void EventDispatcher::forgetTouch(int id) {
    for (EventListener* listener : m_listeners) {
        if (listener->getType() == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches().erase(id);
    }
}

// Can be called directly as well as through dispatchEvent, hence the repeated checks.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event || !m_enabled) return;
    std::vector<EventListener*> listeners = collect(EventListener::Type::TouchOneByOne);
    EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        // A claim outlives its listener's node leaving the scene; a new touch or the end of this
        // one must not find it again.
        if (code == EventTouch::EventCode::Began) forgetTouch(touch->getID());
        // Swallowing is decided per touch, while a stop is kept in the event and also ends
        // delivery of the touches left in it. Only the began phase sets this flag, so when two
        // listeners claimed a touch, both hear its moves and end.
        bool swallowed = false;
        for (EventListener* listener : listeners) {
            if (event->isStopped() || swallowed) break;
            dispatchTouch(static_cast<EventListenerTouchOneByOne*>(listener), touch, event, &swallowed);
        }
        // Clears the claims of listeners the loop did not reach, because the event was stopped or
        // their node has left the scene.
        if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) forgetTouch(touch->getID());
    }
    for (EventListener* listener : listeners) listener->release();
}

} // namespace engine
