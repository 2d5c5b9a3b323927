#pragma once
// The process-wide named-event bus. Callbacks run at once on the posting thread, in registration
// order; registrations changed while a dispatch runs are queued and applied when the outermost
// dispatch ends, so callbacks may add, remove and post freely.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "framework/core/QLEvent.h"
#include "framework/core/QLEventListener.h"
#include "framework/core/QLEventListenerHandler.h"

namespace quillo2d {

class QLEventCenter : public engine::Ref {
public:
    static QLEventCenter* sharedInstance();

    void addListener(const std::string& name, engine::Ref* target, const QLEventCallback& callback);
    // An empty name removes the target's listeners under every name.
    void removeListener(const std::string& name, engine::Ref* target);
    void removeListener(engine::Ref* target);
    void removeAllListeners();

    void postEvent(const std::string& name, engine::Ref* userData);
    void postEvent(QLEvent* event);

    void addListenerHandler(QLEventListenerHandler* handler);
    void forceAddListener(QLEventListener* listener);
    void forceRemoveListenerForTarget(const std::string& name, engine::Ref* target);
    void checkHandleListeners();

private:
    using ListenerList = engine::Vector<QLEventListener*>;

    QLEventCenter();
    ~QLEventCenter() override;

    // The locks are not recursive: every "Locked" operation expects the map lock to be held by
    // its caller, and takes the queue lock only after it.
    void changeLocked(QLEventListenerHandler::HandleAction action, const std::string& name, engine::Ref* target, const QLEventCallback& callback);
    void forceAddListenerLocked(QLEventListener* listener);
    void forceRemoveListenerForTargetLocked(const std::string& name, engine::Ref* target);
    void takeOutLocked(ListenerList& list, engine::Ref* target);
    void checkHandleListenersLocked();
    void dropLocked(engine::Ref* object);
    std::vector<engine::Ref*> takeLastReferencesLocked();
    static void releaseLastReferences(const std::vector<engine::Ref*>& objects);

    std::mutex m_mapMutex;
    std::map<std::string, ListenerList> m_listeners;
    bool m_dispatching;
    engine::Vector<QLEventListenerHandler*> m_handlers;
    std::mutex m_queueMutex;
    // Reference counts are not atomic, so every listener's count changes under the map lock; a
    // reference that is the last one is released after the lock is left instead, because a
    // callback's captures may call back into the centre as they are destroyed.
    std::vector<engine::Ref*> m_dropped;
};

} // namespace quillo2d
