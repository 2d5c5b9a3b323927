/*
 * Turns the host's raw touches into touch events and fits the design area into the frame. Array
 * input passes through convertFramePointToDesign into handleTouch, which follows each finger in
 * m_touches and sends one event per finger to the director's dispatcher. The conversion depends on
 * the scale and viewport that updateDesignResolution works out again whenever the frame or design
 * size changes. Scissor calls are passed on to the director's renderer.
 */
#include "engine/scene/GLView.h"

#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
// Shared by all views and tied to no instance, so it can be set before a view exists.
GLContextAttrs s_contextAttrs;

// The host hands touches over as parallel arrays; missing arrays are refused, not read.
bool touchArraysUsable(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    // An empty batch is dropped silently; only a positive count with a missing array is logged.
    if (count <= 0) return false;
    if (!ids || !xs || !ys) {
        log("GLView: touches without their ids or locations ignored");
        return false;
    }
    return true;
}
} // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, Size::ZERO);
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    return engine::createInitialized<GLView>([&](GLView* view) { return view->init(viewName, frameSize); });
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    m_viewName = viewName;
    setFrameSize(frameSize.width, frameSize.height);
    return true;
}

// Drops the table's references without sending cancels; call cancelAllTouches first if listeners
// must hear of the end.
GLView::~GLView() {
    for (auto& entry : m_touches) entry.second->release();
    m_touches.clear();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    s_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return s_contextAttrs;
}

void GLView::setFrameSize(float width, float height) {
    // Negative sides become 0, which updateDesignResolution treats as no frame yet.
    m_frameSize = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A refused size leaves the earlier resolution in force.
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: design resolution must be positive, ignored");
        return;
    }
    m_designResolutionSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    const Size& design = m_designResolutionSize;
    // With either size still unset, a scale of 1 and a viewport over the whole frame keep the
    // divisions in convertFramePointToDesign defined.
    if (design.width <= 0.0f || design.height <= 0.0f || m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f) {
        m_scaleX = m_scaleY = 1.0f;
        m_viewPortRect = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    // Show all: the whole design area fits, the rest of the frame is letterbox.
    float scale = std::min(m_frameSize.width / design.width, m_frameSize.height / design.height);
    m_scaleX = m_scaleY = scale;
    float width = design.width * scale;
    float height = design.height * scale;
    m_viewPortRect = Rect((m_frameSize.width - width) / 2.0f, (m_frameSize.height - height) / 2.0f, width, height);
}

// The whole design area always fits the frame, so the visible area is the design area with its
// origin at zero.
Size GLView::getVisibleSize() const {
    return m_designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
    return Rect(getVisibleOrigin(), getVisibleSize());
}

Rect GLView::getSafeAreaRect() const {
    return getVisibleRect();
}

// The view keeps no scissor state of its own; the renderer is asked each time.
bool GLView::isScissorEnabled() const {
    return Director::getInstance()->getRenderer()->isScissorEnabled();
}

void GLView::setScissorEnabled(bool enabled) {
    Director::getInstance()->getRenderer()->setScissorEnabled(enabled);
}

Rect GLView::getScissorRect() const {
    return Director::getInstance()->getRenderer()->getScissorRect();
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    Director::getInstance()->getRenderer()->setScissorRect(Rect(x, y, width, height));
}

// Frame points count y down from the top, design points up from the bottom. In a 1000x1000 frame
// with a 500x250 design, (500, 500) becomes (250, 125), the centre, while (500, 100) becomes (250,
// 325): points in the letterbox fall outside the design area and are not clamped.
Vec2 GLView::convertFramePointToDesign(float x, float y) const {
    float flippedY = m_frameSize.height - y;
    return Vec2((x - m_viewPortRect.getMinX()) / m_scaleX, (flippedY - m_viewPortRect.getMinY()) / m_scaleY);
}

// Follows one finger through its phases. The table changes even when the dispatcher is disabled,
// so fingers that go down or up meanwhile are still tracked.
void GLView::handleTouch(Phase phase, intptr_t id, const Vec2& location) {
    Touch* touch = nullptr;
    auto it = m_touches.find(id);
    EventTouch::EventCode code = EventTouch::EventCode::Began;
    switch (phase) {
    case Phase::Began:
        if (it != m_touches.end()) {
            log("GLView: touch %ld began twice, ignored", static_cast<long>(id));
            return;
        }
        touch = new Touch();
        touch->setTouchInfo(static_cast<int>(id), location);
        // The table takes over the reference that came with new.
        m_touches[id] = touch;
        break;
    case Phase::Moved:
    case Phase::Ended:
    case Phase::Cancelled:
        if (it == m_touches.end()) return; // a finger we never saw go down
        touch = it->second;
        touch->moveTo(location);
        code = phase == Phase::Moved   ? EventTouch::EventCode::Moved
               : phase == Phase::Ended ? EventTouch::EventCode::Ended
                                       : EventTouch::EventCode::Cancelled;
        break;
    }
    // A handler may call cancelAllTouches, which drops the table's reference; this one keeps the
    // touch alive until the dispatch returns.
    touch->retain();
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Removed before the dispatch, so a handler that cancels all touches does not end this one
        // a second time.
        m_touches.erase(id);
        touch->release(); // the table's reference; ours lasts through the dispatch
    }
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(&event);
    touch->release();
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    // Each finger gets its own event, so a handler that stops the event affects that finger alone.
    for (int i = 0; i < count; ++i) handleTouch(Phase::Began, ids[i], convertFramePointToDesign(xs[i], ys[i]));
}

void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    for (int i = 0; i < count; ++i) handleTouch(Phase::Moved, ids[i], convertFramePointToDesign(xs[i], ys[i]));
}

void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    for (int i = 0; i < count; ++i) handleTouch(Phase::Ended, ids[i], convertFramePointToDesign(xs[i], ys[i]));
}

void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (!touchArraysUsable(count, ids, xs, ys)) return;
    for (int i = 0; i < count; ++i) handleTouch(Phase::Cancelled, ids[i], convertFramePointToDesign(xs[i], ys[i]));
}

// This and the three calls after it take locations already in design coordinates and skip the
// frame conversion.
void GLView::handleTouchBeganAt(intptr_t id, const Vec2& location) {
    handleTouch(Phase::Began, id, location);
}

void GLView::handleTouchMovedAt(intptr_t id, const Vec2& location) {
    handleTouch(Phase::Moved, id, location);
}

void GLView::handleTouchEndedAt(intptr_t id, const Vec2& location) {
    handleTouch(Phase::Ended, id, location);
}

void GLView::handleTouchCancelledAt(intptr_t id, const Vec2& location) {
    handleTouch(Phase::Cancelled, id, location);
}

void GLView::cancelAllTouches() {
    // Works from a copy because handleTouch erases from m_touches, which would invalidate a loop
    // over it. If a handler ends one of the copied touches first, its turn here finds no entry and
    // does nothing.
    std::vector<std::pair<intptr_t, Vec2>> down;
    for (const auto& entry : m_touches) down.emplace_back(entry.first, entry.second->getLocation());
    for (const auto& entry : down) handleTouch(Phase::Cancelled, entry.first, entry.second);
}

} // namespace engine
