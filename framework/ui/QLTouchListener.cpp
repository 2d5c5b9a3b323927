/*
 * Forwards a listener's touches to the layer's virtual handlers, so a subclass's overrides are
 * what run. The two functions form a pair: the reference taken in registerFor is given back in
 * unregister.
 */
#include "framework/ui/QLTouchListener.h"

#include "engine/scene/EventDispatcher.h"

namespace quillo2d {

engine::EventListenerTouchOneByOne* QLTouchListener::registerFor(engine::Layer* layer, bool swallowTouches) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return nullptr;
    listener->setSwallowTouches(swallowTouches);
    // The callbacks hold the layer as a plain pointer, so they may run only while it lives. The
    // answer given here decides whether the listener receives the rest of the touch.
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [layer](engine::Touch* touch, engine::Event* event) { layer->onTouchMoved(touch, event); };
    listener->onTouchEnded = [layer](engine::Touch* touch, engine::Event* event) { layer->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchCancelled(touch, event);
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    listener->retain();
    return listener;
}

void QLTouchListener::unregister(engine::Layer* layer, engine::EventListenerTouchOneByOne*& listener) {
    if (!listener) return;
    layer->getEventDispatcher()->removeEventListener(listener);
    engine::safeRelease(listener);
}

} // namespace quillo2d
