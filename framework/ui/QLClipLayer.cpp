/*
 * Puts two render commands around the drawing of a layer's children: the first narrows the view's
 * scissor to the layer, the second puts back what was there. visit() only queues them; the scissor
 * changes when the renderer runs them, and the saved state passes from one to the other in
 * members. The world rectangle is cached until a size, transform or parent change marks it dirty.
 */
#include "framework/ui/QLClipLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace quillo2d {

QLClipLayer* QLClipLayer::create() {
    return engine::createAutoreleased<QLClipLayer>();
}

QLClipLayer* QLClipLayer::create(const engine::Size& size) {
    return engine::createAutoreleased<QLClipLayer>(size);
}

bool QLClipLayer::init() {
    return init(engine::Director::getInstance()->getWinSize());
}

bool QLClipLayer::init(const engine::Size& size) {
    // Qualified: a subclass's init() override must not run again from here.
    if (!engine::Layer::init()) return false;
    // After the base init, so that the requested size is the one that stays.
    setContentSize(size);
    return true;
}

void QLClipLayer::setContentSize(const engine::Size& size) {
    engine::Layer::setContentSize(size);
    m_worldRectDirty = true;
}

void QLClipLayer::onEnter() {
    engine::Layer::onEnter();
    // A new parent can bring other ancestor scales, so the cached rectangle no longer holds.
    m_worldRectDirty = true;
}

void QLClipLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                        uint32_t parentFlags) {
    if (!m_visible) return;
    if (!m_clipToBounds) {
        engine::Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if ((parentFlags & (FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY)) || m_transformUpdated ||
        m_contentSizeDirty)
        m_worldRectDirty = true;

    m_beforeVisitCommand.globalZOrder = m_globalZOrder;
    m_beforeVisitCommand.function = [this]() { onBeforeVisitScissor(); };
    renderer->addCommand(m_beforeVisitCommand);
    // The children must be queued between the two commands, or they would draw outside the
    // narrowed scissor.
    engine::Layer::visit(renderer, parentTransform, parentFlags);
    m_afterVisitCommand.globalZOrder = m_globalZOrder;
    m_afterVisitCommand.function = [this]() { onAfterVisitScissor(); };
    renderer->addCommand(m_afterVisitCommand);
}

engine::Rect QLClipLayer::getWorldClipBoundRect() {
    if (!m_worldRectDirty) return m_worldRect;
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    // Scales multiply up to the root: a 200 x 100 layer at 0.5 under a parent at 0.5 gives 50 x
    // 25.
    float scaleX = m_scaleX;
    float scaleY = m_scaleY;
    for (engine::Node* node = m_parent; node; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    m_worldRect = engine::Rect(origin.x, origin.y, m_contentSize.width * scaleX, m_contentSize.height * scaleY);
    m_worldRectDirty = false;
    return m_worldRect;
}

void QLClipLayer::onBeforeVisitScissor() {
    if (!m_clipToBounds) return;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    m_scissorWasOn = view->isScissorEnabled();
    if (!m_scissorWasOn) view->setScissorEnabled(true);
    m_clipRect = getWorldClipBoundRect();
    // Read before the scissor is moved, since the second command restores from it.
    m_outerRect = view->getScissorRect();
    if (!m_clipRect.equals(m_outerRect))
        view->setScissorInPoints(m_clipRect.origin.x, m_clipRect.origin.y, m_clipRect.size.width,
                                 m_clipRect.size.height);
}

void QLClipLayer::onAfterVisitScissor() {
    if (!m_clipToBounds) return;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Nobody was clipping before, so switching the test off is enough and the rectangle may stay
    // as it is.
    if (!m_scissorWasOn) {
        view->setScissorEnabled(false);
    } else if (!m_clipRect.equals(m_outerRect)) {
        view->setScissorInPoints(m_outerRect.origin.x, m_outerRect.origin.y, m_outerRect.size.width,
                                 m_outerRect.size.height);
    }
}

} // namespace quillo2d
