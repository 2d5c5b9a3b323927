#pragma once
// Binds a one-by-one touch listener to a layer's four virtual touch handlers and registers it
// at the layer's scene-graph priority: the dialogs, scroll layers and scroll menu all listen
// this way.
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"

namespace quillo2d {

class QLTouchListener {
public:
    // Answers the registered listener, retained once for the caller.
    static engine::EventListenerTouchOneByOne* registerFor(engine::Layer* layer, bool swallowTouches);
    // Removes a listener registered for the layer and releases the caller's reference.
    static void unregister(engine::Layer* layer, engine::EventListenerTouchOneByOne*& listener);
};

} // namespace quillo2d
