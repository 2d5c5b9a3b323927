#pragma once
// A window-sized node placed by its lower-left corner, with virtual touch and key handlers that
// the listeners a subclass registers can be bound to. LayerColor fills its rectangle with a colour.
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    // Two-phase initialisation: content size = the window size in design units.
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

    // Registers (or removes) a scene-graph keyboard listener bound to the two key handlers.
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }

protected:
    bool m_keyboardEnabled = false;
    EventListenerKeyboard* m_keyboardListener = nullptr; // retained while enabled
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
};

} // namespace engine
