/*
 * Sets up window-sized nodes whose touch and key handlers do nothing until a subclass overrides
 * them, and a variant that draws itself as one flat-coloured quad. Key events reach the handlers
 * through a listener that exists only while the keyboard is enabled; touches get no listener here,
 * so a subclass has to register its own. The coloured variant sends its ways of creation through
 * one initialiser for colour, opacity and size, and drawing then reads the displayed colour and
 * the current content size.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Renderer.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() = default;

// The listener's callbacks hold a plain pointer to this layer, so it has to leave the dispatcher
// before the layer is gone.
Layer::~Layer() {
    if (m_keyboardListener) m_eventDispatcher->removeEventListener(m_keyboardListener);
    safeRelease(m_keyboardListener);
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position then means the lower-left corner although the anchor is in the middle: a 480 x
    // 320 layer at (0, 0) spans (0, 0) to (480, 320).
    setAnchorCountsForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// Declines the touch; a subclass that wants the later phases must return true.
bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

void Layer::setKeyboardEnabled(bool enabled) {
    // Repeating the current state changes nothing, so a second enable does not register a second
    // listener.
    if (enabled == m_keyboardEnabled) return;
    m_keyboardEnabled = enabled;
    if (m_keyboardListener) {
        m_eventDispatcher->removeEventListener(m_keyboardListener);
        safeRelease(m_keyboardListener);
    }
    if (!enabled) return;
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    // The callbacks go through the virtual handlers, so overrides in a subclass are reached.
    listener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* event) { onKeyPressed(code, event); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
    // The layer's own reference lets a later disable or the destructor find the listener to
    // remove.
    assignRetained(m_keyboardListener, static_cast<EventListenerKeyboard*>(listener));
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- LayerColor ------------------------------------------------------------------------------

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return engine::createInitialized<LayerColor>([&](LayerColor* layer) {
        return layer->initWithColor(color);
    });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::createInitialized<LayerColor>([&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

// Without a colour the layer is window-sized and fully transparent, so it shows nothing until its
// opacity is raised.
bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base sets the window size, so it must run before the requested size is applied below.
    if (!Layer::init()) return false;
    m_realColor = m_displayedColor = Color3B(color.r, color.g, color.b);
    // Alpha is kept as opacity, apart from the colour: (255, 0, 0, 128) becomes colour (255, 0, 0)
    // with opacity 128. Real and displayed values start out equal.
    m_realOpacity = m_displayedOpacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, m_contentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(m_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    QuadCommand quad;
    quad.texture = nullptr;
    float w = m_contentSize.width, h = m_contentSize.height;
    // The corners go lower left, lower right, upper left, upper right: row by row, not around the
    // edge. Swapping two of them would change the shape that is filled.
    quad.positions[0] = transform.apply(Vec2(0, 0));
    quad.positions[1] = transform.apply(Vec2(w, 0));
    quad.positions[2] = transform.apply(Vec2(0, h));
    quad.positions[3] = transform.apply(Vec2(w, h));
    quad.color = Color4B(m_displayedColor, m_displayedOpacity);
    // The colour above is not multiplied by its opacity, so the blend has to apply the alpha.
    quad.blend = BlendMode::StraightAlpha;
    quad.globalZOrder = m_globalZOrder;
    renderer->addCommand(quad);
}

} // namespace engine
