/*
 * Keeps listener lists by event name and delivers each posted event to a retained copy of its
 * list, with no lock held during the callbacks. m_dispatching tells whether a dispatch or a change
 * is under way: add and remove requests that find it set go into m_handlers, and
 * checkHandleListenersLocked applies them once it is clear. References given up under the map lock
 * gather in m_dropped; the public operations that drop any collect the last ones before unlocking
 * and release them afterwards.
 */
#include "framework/core/QLEventCenter.h"

#include <algorithm>
#include <new>

namespace quillo2d {

QLEventCenter* QLEventCenter::sharedInstance() {
    // A function-local static is made once even when two threads ask first at the same time.
    static QLEventCenter* center = new QLEventCenter();
    return center;
}

QLEventCenter::QLEventCenter() : m_dispatching(false) {}

QLEventCenter::~QLEventCenter() = default;

void QLEventCenter::addListener(const std::string& name, engine::Ref* target, const QLEventCallback& callback) {
    // An empty name is refused because removal reads it as every name. Nothing looks for
    // duplicates: a target added twice under one name is called twice, and one removal takes out
    // both.
    if (!target || name.empty()) return;
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        changeLocked(QLEventListenerHandler::kHandleActionAdd, name, target, callback);
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

void QLEventCenter::removeListener(const std::string& name, engine::Ref* target) {
    // Together with an empty name, a null target would take out everyone's listeners; only
    // removeAllListeners asks for that.
    if (!target) return;
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        changeLocked(QLEventListenerHandler::kHandleActionRemove, name, target, QLEventCallback());
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

void QLEventCenter::removeListener(engine::Ref* target) { removeListener(std::string(), target); }

void QLEventCenter::removeAllListeners() {
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        // Empty name plus null target is the pair that stands for every listener.
        changeLocked(QLEventListenerHandler::kHandleActionRemove, std::string(), nullptr, QLEventCallback());
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

void QLEventCenter::changeLocked(QLEventListenerHandler::HandleAction action, const std::string& name, engine::Ref* target,
                                 const QLEventCallback& callback) {
    if (m_dispatching) {
        auto* handler = new (std::nothrow) QLEventListenerHandler(action, name, target, callback);
        if (!handler) return;
        {
            // The map lock is already held, so this keeps the order map lock, then queue lock;
            // taking them the other way round elsewhere could deadlock.
            std::lock_guard<std::mutex> queueLock(m_queueMutex);
            m_handlers.pushBack(handler);
        }
        // Gives up the reference from new; the queue's own reference keeps the handler until it is
        // applied.
        dropLocked(handler);
        return;
    }
    m_dispatching = true;
    if (action == QLEventListenerHandler::kHandleActionAdd) {
        auto* listener = new (std::nothrow) QLEventListener(name, target, callback);
        if (listener) {
            forceAddListenerLocked(listener);
            dropLocked(listener);
        }
    } else {
        forceRemoveListenerForTargetLocked(name, target);
    }
    // The flag has to go down before the check, which returns at once while it is set.
    m_dispatching = false;
    checkHandleListenersLocked();
}

void QLEventCenter::postEvent(const std::string& name, engine::Ref* userData) {
    if (name.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        // With no listeners at all, the event is not even built.
        if (m_listeners.empty()) return;
    }
    auto* event = new (std::nothrow) QLEvent(name, userData);
    if (!event) return;
    postEvent(event);
    // Gives back the reference from new. A callback that wants the event after its return must
    // retain it.
    event->release();
}

void QLEventCenter::postEvent(QLEvent* event) {
    if (!event || event->getName().empty()) return;
    std::vector<QLEventListener*> copies;
    bool outermost = false;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        auto it = m_listeners.find(event->getName());
        if (it == m_listeners.end()) return;
        // The callbacks run over this copy, so a listener added by one of them misses the current
        // event, and one removed by them still receives it.
        copies.assign(it->second.begin(), it->second.end());
        for (QLEventListener* listener : copies) listener->retain();
        // Only the post that finds the flag down may lower it again. If a callback for A posts B,
        // A saw false and is the outermost, while B sees true and leaves flag and queue alone.
        outermost = !m_dispatching;
        m_dispatching = true;
    }
    // Neither lock is held here: callbacks may add, remove and post, from this thread or others.
    for (QLEventListener* listener : copies) listener->callback(event);
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        // A nested post leaves the queued changes to the outermost one, which is still running.
        if (outermost) {
            m_dispatching = false;
            checkHandleListenersLocked();
        }
        for (QLEventListener* listener : copies) dropLocked(listener);
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

// Only queues the handler, under the queue lock alone. It takes effect at the next check: after a
// direct change, at the end of an outermost post or through checkHandleListeners.
void QLEventCenter::addListenerHandler(QLEventListenerHandler* handler) {
    if (!handler) return;
    std::lock_guard<std::mutex> queueLock(m_queueMutex);
    m_handlers.pushBack(handler);
}

// Skips the queue and changes the map even during a dispatch; the running post walks its own copy
// and does not see the addition.
void QLEventCenter::forceAddListener(QLEventListener* listener) {
    std::lock_guard<std::mutex> lock(m_mapMutex);
    forceAddListenerLocked(listener);
}

void QLEventCenter::forceRemoveListenerForTarget(const std::string& name, engine::Ref* target) {
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        forceRemoveListenerForTargetLocked(name, target);
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

void QLEventCenter::checkHandleListeners() {
    std::vector<engine::Ref*> last;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        checkHandleListenersLocked();
        last = takeLastReferencesLocked();
    }
    releaseLastReferences(last);
}

void QLEventCenter::forceAddListenerLocked(QLEventListener* listener) {
    if (!listener || !listener->getTarget() || listener->getEventName().empty()) return;
    // The first registration under a name creates its list; later ones go to the end, which gives
    // the calling order.
    m_listeners[listener->getEventName()].pushBack(listener);
}

void QLEventCenter::forceRemoveListenerForTargetLocked(const std::string& name, engine::Ref* target) {
    if (m_listeners.empty()) return;
    if (!name.empty()) {
        // Only an empty name makes a missing target mean everyone; under a name it matches no
        // listener, since none is registered without a target.
        if (!target) return;
        auto it = m_listeners.find(name);
        if (it == m_listeners.end()) return;
        takeOutLocked(it->second, target);
        // Lists left empty are erased, so that postEvent can take a missing entry, or an empty
        // map, to mean that nobody listens.
        if (it->second.empty()) m_listeners.erase(it);
        return;
    }
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        takeOutLocked(it->second, target);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = it->second.empty() ? m_listeners.erase(it) : std::next(it);
    }
}

// A null target takes out every listener of the list.
void QLEventCenter::takeOutLocked(ListenerList& list, engine::Ref* target) {
    // A removal by target passes every name; lists it has nothing in stay as they are.
    if (target && std::none_of(list.begin(), list.end(),
                               [target](QLEventListener* listener) { return listener->getTarget() == target; }))
        return;
    // The list is rebuilt rather than edited, which keeps the order. From targets A, B, A,
    // removing A leaves B in kept and puts both A listeners into m_dropped.
    ListenerList kept;
    for (QLEventListener* listener : list) {
        if (target && listener->getTarget() != target) {
            kept.pushBack(listener);
        } else {
            // This extra reference outlives the old list, so replacing the list below does not
            // destroy a listener under the lock.
            listener->retain();
            m_dropped.push_back(listener);
        }
    }
    list = std::move(kept);
}

// Applies queued changes in the order they were asked for, pass after pass until the queue is
// empty. The queue lock is held for a whole pass, so a handler another thread adds meanwhile waits
// for a later one.
void QLEventCenter::checkHandleListenersLocked() {
    for (;;) {
        if (m_dispatching) return;
        std::lock_guard<std::mutex> queueLock(m_queueMutex);
        if (m_handlers.empty()) return;
        // The loop ends only because this move leaves m_handlers empty.
        engine::Vector<QLEventListenerHandler*> handlers(std::move(m_handlers));
        m_dispatching = true;
        for (QLEventListenerHandler* handler : handlers) {
            QLEventListener* listener = handler->getListener();
            if (listener) {
                listener->retain(); // its last reference is dropped outside the lock
                m_dropped.push_back(listener);
            }
            if (handler->getAction() == QLEventListenerHandler::kHandleActionRemove) {
                // A handler built with neither name nor target has no listener, and its removal
                // means everything. With a target but an empty name, the listener's empty name
                // reaches every list.
                if (listener)
                    forceRemoveListenerForTargetLocked(listener->getEventName(), listener->getTarget());
                else
                    forceRemoveListenerForTargetLocked(std::string(), nullptr);
            } else if (handler->getAction() == QLEventListenerHandler::kHandleActionAdd) {
                forceAddListenerLocked(listener);
            }
        }
        m_dispatching = false;
    }
}

// Takes over one reference from the caller, who must not release it again.
void QLEventCenter::dropLocked(engine::Ref* object) { m_dropped.push_back(object); }

std::vector<engine::Ref*> QLEventCenter::takeLastReferencesLocked() {
    std::vector<engine::Ref*> last;
    for (engine::Ref* object : m_dropped) {
        // Each entry of m_dropped stands for one reference. An object listed twice with a count of
        // 2 is released to 1 at its first entry and moved to the result at its second.
        if (object->getReferenceCount() == 1)
            last.push_back(object);
        else
            object->release();
    }
    m_dropped.clear();
    return last;
}

// Must run after the map lock is left: a destructor started here may call the centre, which would
// lock that mutex again.
void QLEventCenter::releaseLastReferences(const std::vector<engine::Ref*>& objects) {
    for (engine::Ref* object : objects) object->release();
}

} // namespace quillo2d
