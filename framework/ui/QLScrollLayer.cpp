/*
 * Moves the container in three ways that share its position and the relocation flags. A finger
 * drag adds a damped delta on each move event. Release turns the recent locations into a velocity,
 * which a scheduled callback plays out frame by frame, braking any axis that is past an edge. Once
 * such an axis is slow enough, a tagged action springs it back, and a second scheduled callback
 * reports the movement until the flags clear. Whoever stops the container's actions by hand must
 * clear the flags too, because the actions' own callbacks no longer run.
 */
#include "framework/ui/QLScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLActions.h"
#include "framework/ui/QLTouchListener.h"

namespace quillo2d {

namespace {
// At 60 moves a second, ten entries reach back about 0.15 s, enough to cover the 0.1 s velocity
// window.
constexpr size_t kMaxRecentLocations = 10;
constexpr double kVelocityWindow = 0.1;   // seconds of finger history the release speed uses
constexpr double kMinReleaseTime = 0.001; // seconds
constexpr float kMaxVelocity = 8000.0f;   // points per second
constexpr float kStopVelocity = 1.0f;
// An axis past an edge that has braked to this speed is stopped and handed to the spring-back.
constexpr float kRelocateVelocity = 60.0f;
constexpr float kMinBounceDeceleration = 10000.0f; // points per second squared
// Stands in for a rate of 1 or more, at which coasting would never lose speed and so never end.
constexpr float kMaxDeceleration = 0.99f;
constexpr float kRelocateTime = 0.8f;
constexpr float kOffsetSpeed = 400.0f; // points per second of an animated content offset
constexpr float kOffsetEaseRate = 3.2f;
constexpr int kRelocateXTag = 10;
constexpr int kRelocateYTag = 11;
// The one tag looked up again: by stopScrollAction to cancel the move, and by checkRelocateScroll
// to see whether it still runs.
constexpr int kContentOffsetTag = 12;

// Rubber band: the room past an edge as a share of the frame, how steeply the finger's pull
// falls off within it and the most of the finger's speed the content keeps.
constexpr float kTouchRoomNormal = 0.5f;
constexpr float kTouchRoomSoft = 0.25f;
constexpr float kTouchSlopeNormal = 1.0f;
constexpr float kTouchSlopeSoft = 0.5f;
constexpr float kTouchFactorNormal = 0.3f;
constexpr float kTouchFactorSoft = 0.25f;
// Coasting may run this share of the frame past an edge.
constexpr float kCoastRoomNormal = 0.3f;
constexpr float kCoastRoomSoft = 0.25f;
} // namespace

QLScrollLayer* QLScrollLayer::create(const engine::Size& viewSize) {
    return create(viewSize, viewSize);
}

QLScrollLayer* QLScrollLayer::create(const engine::Size& viewSize, const engine::Size& scrollSize) {
    return engine::createAutoreleased<QLScrollLayer>(viewSize, scrollSize);
}

QLScrollLayer::QLScrollLayer() = default;

QLScrollLayer::~QLScrollLayer() = default;

bool QLScrollLayer::init(const engine::Size& viewSize, const engine::Size& scrollSize) {
    // Qualified: a subclass that routes init(size) back here must not recurse.
    if (!QLClipLayer::init(viewSize)) return false;
    // Runs before the container exists, which is why setBoundSize has to cope with a null
    // container.
    setBoundSize(viewSize);

    if (!createContainer()) return false;
    m_container->setAnchorCountsForPosition(true);
    // With the anchor at the corner, the container's position is itself the content offset, and
    // (0, 0) is the unscrolled state.
    m_container->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_container->setPosition(engine::Vec2(0.0f, 0.0f));
    m_container->setContentSize(scrollSize);

    setAnchorCountsForPosition(true);
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    enableTouch();
    return true;
}

void QLScrollLayer::setDeceleration(float deceleration) {
    // 1.5 becomes 0.99 and -0.2 becomes 0. At 0 an axis inside its range loses all its speed after
    // one coasting frame.
    m_deceleration = deceleration >= 1.0f ? kMaxDeceleration : std::max(deceleration, 0.0f);
}

void QLScrollLayer::setBoundSize(const engine::Size& size) {
    if (size.equals(m_boundSize)) return;
    m_boundSize = size;
    // Qualified because the override in this class leads back to setBoundSize, which would find
    // the size already stored and return before the node was resized.
    QLContainerLayer<QLClipLayer>::setContentSize(size);
    if (!m_container) return;
    // A new frame size moves the valid range, so content now outside it is put back at once,
    // without a spring-back.
    if (shouldRelocateX()) relocateContainerX(false);
    if (shouldRelocateY()) relocateContainerY(false);
}

void QLScrollLayer::setContentSize(const engine::Size& size) {
    setBoundSize(size);
}

void QLScrollLayer::setScrollSize(const engine::Size& size) {
    if (!m_container || m_container->getContentSize().equals(size)) return;
    // The lower limit of the offsets depends on this size: content that shrinks while scrolled far
    // may end up past its edge and is then placed back directly.
    m_container->setContentSize(size);
    if (shouldRelocateX()) relocateContainerX(false);
    if (shouldRelocateY()) relocateContainerY(false);
}

engine::Size QLScrollLayer::getScrollSize() {
    return m_container ? m_container->getContentSize() : engine::Size();
}

engine::Vec2 QLScrollLayer::getContentOffset() const {
    return m_container ? m_container->getPosition() : engine::Vec2();
}

float QLScrollLayer::maxOffsetX() { return 0.0f; }
// Offsets run from this value up to 0. A 400 wide frame over 1000 wide content gives -600; over
// 300 wide content the difference is 100, which is cut to 0, so the content has no room to scroll.
float QLScrollLayer::minOffsetX() { return std::min(m_boundSize.width - getScrollSize().width, 0.0f); }
float QLScrollLayer::maxOffsetY() { return 0.0f; }
float QLScrollLayer::minOffsetY() { return std::min(m_boundSize.height - getScrollSize().height, 0.0f); }

// --- touches -----------------------------------------------------------------------------------

bool QLScrollLayer::isShownInTree() const {
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The touch id is taken only from an accepted touch: a second finger landing outside the frame
// must not take the drag away from the first.
bool QLScrollLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (m_direction == DirectionNone || !m_container || !isShownInTree()) return false;
    // Without clipping the frame is not tested, so a touch at any location is accepted.
    if (m_clipToBounds) {
        engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0.0f, 0.0f, m_boundSize.width, m_boundSize.height).containsPoint(local)) return false;
    }
    m_touchId = touch->getID();
    m_beginLocation = m_lastLocation = touch->getLocation();
    // Dragging starts with the first move, not here, so a plain tap fires neither drag callback.
    m_dragging = false;
    // Coasting and an animated offset must end first, or they would go on moving the container
    // under the finger.
    stopScrollDecelerating();
    stopScrollAction();
    // A touch during a spring-back holds the content; whatever is out of range goes back again.
    if (shouldRelocateX()) relocateContainerX(true);
    if (shouldRelocateY()) relocateContainerY(true);
    m_beginTime = QLScrollClock::now();
    m_recentLocations.clear();
    // The start counts as the first sample, so the release has a location to measure from even
    // after a single move.
    m_recentLocations.push_back(Touch{touch->getLocation(), m_beginTime});
    return true;
}

float QLScrollLayer::touchAllowance(float maxBounceDistance) const {
    if (m_bounce == BounceNone) return 0.0f;
    return maxBounceDistance;
}

float QLScrollLayer::clampAxis(float value, float minOffset, float maxOffset, float allowance) const {
    // With offsets from -600 to 0 and an allowance of 120, -800 becomes -720 and 150 becomes 120.
    // A value of exactly 0 passes unchanged whatever the limits are.
    if (value < 0.0f && value < minOffset - allowance) return minOffset - allowance;
    if (value > 0.0f && value > maxOffset + allowance) return maxOffset + allowance;
    return value;
}

void QLScrollLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touch->getID() != m_touchId || !m_container) return;
    if (!m_dragging) {
        m_dragging = true;
        if (beginDragCallback) beginDragCallback(this);
    }
    engine::Vec2 location = touch->getLocation();
    // Measured from the previous event, not from the start of the touch, so damping applied to one
    // step is never made up for by the next.
    m_moveDelta = location - m_lastLocation;
    m_lastLocation = location;
    // These two edit m_moveDelta in place, so they must run before it is added to the position.
    checkTouchMoveX();
    checkTouchMoveY();

    engine::Vec2 p = m_container->getPosition() + m_moveDelta;
    // A negative distance is no limit at all, except that without bounce nothing may overshoot.
    if (m_maxBounceDistanceX >= 0.0f || m_bounce == BounceNone)
        p.x = clampAxis(p.x, minOffsetX(), maxOffsetX(), touchAllowance(std::max(m_maxBounceDistanceX, 0.0f)));
    if (m_maxBounceDistanceY >= 0.0f || m_bounce == BounceNone)
        p.y = clampAxis(p.y, minOffsetY(), maxOffsetY(), touchAllowance(std::max(m_maxBounceDistanceY, 0.0f)));
    m_container->setPosition(p);

    // The raw finger location is stored, not the damped content position, so the release speed
    // follows the finger even past an edge.
    m_recentLocations.push_back(Touch{location, QLScrollClock::now()});
    if (m_recentLocations.size() > kMaxRecentLocations) m_recentLocations.pop_front();
    reportScroll();
}

// Gives the share of the finger's movement that the content follows. With BounceNormal and a 400
// point frame the room is 200: an overshoot of 0 gives 1, capped to 0.3; 150 gives 50 / 200 =
// 0.25; 200 or more gives 0. A bounce distance of 60 lowers the cap to 60 / 400 = 0.15. A zero
// length is replaced by 1 to avoid dividing by zero.
float QLScrollLayer::resistanceFactor(float overshoot, float boundLength, float maxBounceDistance) const {
    bool normal = m_bounce == BounceNormal;
    float room = boundLength * (normal ? kTouchRoomNormal : kTouchRoomSoft);
    float slope = normal ? kTouchSlopeNormal : kTouchSlopeSoft;
    float factor = std::max(room - overshoot, 0.0f) * slope / (room == 0.0f ? 1.0f : room);
    if (maxBounceDistance >= 0.0f)
        factor = std::min(factor, maxBounceDistance / (boundLength == 0.0f ? 1.0f : boundLength));
    return std::min(factor, normal ? kTouchFactorNormal : kTouchFactorSoft);
}

void QLScrollLayer::checkTouchMoveX() {
    if (!m_container) return;
    // Content that fits the frame does not move on this axis, even when the direction allows it.
    if (m_direction == DirectionVertical || getScrollSize().width <= m_boundSize.width) {
        m_moveDelta.x = 0.0f;
        return;
    }
    // Only the position before this step is judged. The step that crosses the edge therefore
    // counts in full, and damping begins with the next one. Moves back towards the valid range are
    // never damped.
    float x = m_container->getPositionX();
    float overshoot;
    if (x >= maxOffsetX() && m_moveDelta.x > 0.0f)
        overshoot = x - maxOffsetX();
    else if (x <= minOffsetX() && m_moveDelta.x < 0.0f)
        overshoot = minOffsetX() - x;
    else
        return;
    // Stops a further pull at the edge; a step that starts inside and would cross it is cut by
    // clampAxis in onTouchMoved.
    if (m_bounce == BounceNone) {
        m_moveDelta.x = 0.0f;
        return;
    }
    m_moveDelta.x *= resistanceFactor(overshoot, m_boundSize.width, m_maxBounceDistanceX);
}

void QLScrollLayer::checkTouchMoveY() {
    if (!m_container) return;
    if (m_direction == DirectionHorizontal || getScrollSize().height <= m_boundSize.height) {
        m_moveDelta.y = 0.0f;
        return;
    }
    // Same rule as on the x axis, judged by height: only a pull further outwards from an edge is
    // damped.
    float y = m_container->getPositionY();
    float overshoot;
    if (y >= maxOffsetY() && m_moveDelta.y > 0.0f)
        overshoot = y - maxOffsetY();
    else if (y <= minOffsetY() && m_moveDelta.y < 0.0f)
        overshoot = minOffsetY() - y;
    else
        return;
    if (m_bounce == BounceNone) {
        m_moveDelta.y = 0.0f;
        return;
    }
    m_moveDelta.y *= resistanceFactor(overshoot, m_boundSize.height, m_maxBounceDistanceY);
}

void QLScrollLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A touch that never moved ends here without coasting, and a spring-back that was running when
    // it landed continues to its end.
    if (!m_dragging || touch->getID() != m_touchId) return;
    m_dragging = false;
    QLScrollClock::TimePoint now = QLScrollClock::now();
    double held = QLScrollClock::secondsBetween(m_beginTime, now);
    engine::Vec2 location = touch->getLocation();

    engine::Vec2 distance;
    double time = held;
    // For a touch shorter than the window, the whole path since the start is used: 40 points in
    // 0.05 s give 800 points per second.
    if (held < kVelocityWindow) {
        distance = location - m_beginLocation;
    } else if (!m_recentLocations.empty()) {
        // The oldest location within the window, or the newest when the finger rested.
        const Touch* chosen = &m_recentLocations.back();
        // Entries run from oldest to newest, so the first one inside the window gives the longest
        // usable stretch. If the finger rested longer than that, the newest entry stays chosen,
        // and its short distance over a long time gives a speed near 0.
        for (const Touch& recent : m_recentLocations) {
            if (QLScrollClock::secondsBetween(recent.time, now) < kVelocityWindow) {
                chosen = &recent;
                break;
            }
        }
        distance = location - chosen->location;
        time = QLScrollClock::secondsBetween(chosen->time, now);
    }
    m_recentLocations.clear();
    // Sideways drift of the finger must not become speed on an axis that does not scroll.
    if (m_direction == DirectionHorizontal) distance.y = 0.0f;
    if (m_direction == DirectionVertical) distance.x = 0.0f;

    // Keeps the division finite when the chosen sample and the release carry the same time.
    float seconds = static_cast<float>(std::max(time, kMinReleaseTime));
    m_velocity = engine::Vec2(std::max(-kMaxVelocity, std::min(distance.x / seconds, kMaxVelocity)),
                              std::max(-kMaxVelocity, std::min(distance.y / seconds, kMaxVelocity)));

    if (m_relocatingX || m_relocatingY) {
        // This also drops the callbacks that would have cleared the flags, so they are cleared by
        // hand. Left set, they would make shouldRelocateX and shouldRelocateY return false and
        // block the next spring-back.
        m_container->stopAllActions();
        m_relocatingX = m_relocatingY = false;
    }
    if (endDragCallback) endDragCallback(this, m_velocity.x >= kStopVelocity || m_velocity.y >= kStopVelocity);
    // Makes decelerateAxis choose a new braking rate for this release instead of reusing that of
    // the previous one.
    m_bounceDecelerationX = m_bounceDecelerationY = -1.0f;
    // Started even at speed 0: content released past an edge gets its spring-back from the first
    // coasting frame.
    startScrollDecelerating();
}

void QLScrollLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

// --- coasting ----------------------------------------------------------------------------------

void QLScrollLayer::startScrollDecelerating() {
    // The flag keeps the callback scheduled once, however often this is called.
    if (m_decelerating) return;
    m_decelerating = true;
    schedule(engine::scheduleSelector(&QLScrollLayer::scrollDecelerating));
}

void QLScrollLayer::stopScrollDecelerating() {
    if (!m_decelerating) return;
    m_decelerating = false;
    unschedule(engine::scheduleSelector(&QLScrollLayer::scrollDecelerating));
}

void QLScrollLayer::stopScrollAction() {
    if (m_container) m_container->stopActionByTag(kContentOffsetTag);
}

// With BounceNormal and a 400 point frame the room is 120. A bounce distance of 50 lowers it to
// 50, one of 200 changes nothing, and a negative one is ignored. BounceNone gives 0.
float QLScrollLayer::coastingRoom(float boundLength, float maxBounceDistance) const {
    float share = m_bounce == BounceNormal ? kCoastRoomNormal : m_bounce == BounceSoft ? kCoastRoomSoft : 0.0f;
    float room = boundLength * share;
    if (maxBounceDistance >= 0.0f && maxBounceDistance < room) room = maxBounceDistance;
    return room;
}

void QLScrollLayer::scrollDecelerating(float dt) {
    if (!m_container) return;
    // Edges come first: braking may set a velocity to 0 and start a spring-back, and both the stop
    // test and the step below need the result.
    bool pastX = scrollDeceleratingX(dt);
    bool pastY = scrollDeceleratingY(dt);
    // Both axes must be slow, so one that has stopped waits for the other. At a rate of 0.95, the
    // top speed of 8000 takes about 175 frames to fall to 1.
    if (std::fabs(m_velocity.x) <= kStopVelocity && std::fabs(m_velocity.y) <= kStopVelocity) {
        stopScrollDecelerating();
        reportScroll();
        return;
    }
    engine::Vec2 p = m_container->getPosition() + m_velocity * dt;
    // A long frame or a high speed could jump far beyond the edge in one step; this holds the
    // content within the coasting room.
    p.x = clampAxis(p.x, minOffsetX(), maxOffsetX(), coastingRoom(m_boundSize.width, m_maxBounceDistanceX));
    p.y = clampAxis(p.y, minOffsetY(), maxOffsetY(), coastingRoom(m_boundSize.height, m_maxBounceDistanceY));
    scrollDeceleratingTo(p);

    // The decay is per frame; an axis past an edge brakes on its own instead.
    float rate = deceleratingRateValue();
    if (!pastX) m_velocity.x *= rate;
    if (!pastY) m_velocity.y *= rate;
    reportScroll();
}

// The comparisons are strict, so content resting exactly on an edge is not past it and starts no
// relocation. With a 400 point frame and 1000 points of content, -600 is inside and -601 is past.
// Content shorter than the frame is past its edge at any offset other than 0.
bool QLScrollLayer::isPastEdge(float position, float boundLength, float scrollLength) const {
    if (position > 0.0f) return true;
    if (scrollLength >= boundLength) return position < boundLength - scrollLength;
    return position < 0.0f;
}

bool QLScrollLayer::decelerateAxis(float dt, float position, float boundLength, float scrollLength,
                                   float maxBounceDistance, float& velocity, float& bounceDeceleration) {
    // The rate is chosen on the first frame past the edge and then kept, so braking is even. It
    // follows v² / (2 · distance), the constant deceleration that stops within the remaining room:
    // 3000 points per second with 280 points left gives about 16071. At 1000 the result is 1786,
    // and the minimum of 10000 applies.
    if (bounceDeceleration < 0.0f) {
        float minOffset = std::min(boundLength - scrollLength, 0.0f);
        float overshoot = position < minOffset ? minOffset - position : position;
        float remaining = coastingRoom(boundLength, maxBounceDistance) - overshoot;
        if (remaining > 0.0f)
            bounceDeceleration = std::max(velocity * velocity / (2.0f * remaining), kMinBounceDeceleration);
    }
    // When no room was left the rate is still negative, and the axis stops at once.
    if (bounceDeceleration > 0.0f) {
        float step = bounceDeceleration * dt;
        // Clamping at 0 keeps a large step from reversing the direction of travel.
        velocity = velocity > 0.0f ? std::max(velocity - step, 0.0f) : std::min(velocity + step, 0.0f);
    } else {
        velocity = 0.0f;
    }
    if (std::fabs(velocity) <= kRelocateVelocity) {
        velocity = 0.0f;
        return true;
    }
    return false;
}

bool QLScrollLayer::scrollDeceleratingX(float dt) {
    if (!m_container) return false;
    float x = m_container->getPositionX();
    float scroll = getScrollSize().width;
    if (!isPastEdge(x, m_boundSize.width, scroll)) return false;
    // decelerateAxis goes on returning true while the other axis still coasts, so the flag is
    // tested to start only one spring-back.
    if (decelerateAxis(dt, x, m_boundSize.width, scroll, m_maxBounceDistanceX, m_velocity.x, m_bounceDecelerationX) &&
        !m_relocatingX)
        relocateContainerX(true);
    return true;
}

bool QLScrollLayer::scrollDeceleratingY(float dt) {
    if (!m_container) return false;
    float y = m_container->getPositionY();
    float scroll = getScrollSize().height;
    if (!isPastEdge(y, m_boundSize.height, scroll)) return false;
    if (decelerateAxis(dt, y, m_boundSize.height, scroll, m_maxBounceDistanceY, m_velocity.y, m_bounceDecelerationY) &&
        !m_relocatingY)
        relocateContainerY(true);
    return true;
}

void QLScrollLayer::scrollDeceleratingTo(const engine::Vec2& position) {
    if (m_container) m_container->setPosition(position);
}

// --- relocation --------------------------------------------------------------------------------

bool QLScrollLayer::shouldRelocateX() {
    // An axis already on its way back is not reported again, even though it is still past the
    // edge.
    if (!m_container || m_relocatingX) return false;
    return isPastEdge(m_container->getPositionX(), m_boundSize.width, getScrollSize().width);
}

bool QLScrollLayer::shouldRelocateY() {
    if (!m_container || m_relocatingY) return false;
    return isPastEdge(m_container->getPositionY(), m_boundSize.height, getScrollSize().height);
}

void QLScrollLayer::relocateContainerX(bool animated) {
    if (m_relocatingX || !m_container) return;
    // Set before the action runs. It blocks a second relocation of this axis and keeps
    // checkRelocateScroll scheduled until didRelocatedX clears it.
    m_relocatingX = true;
    float target = relocationTarget(m_container->getPositionX(), m_boundSize.width, getScrollSize().width);
    if (animated) {
        runRelocation(QLMoveX::create(kRelocateTime, target), [this]() { didRelocatedX(); }, kRelocateXTag);
        return;
    }
    // The direct move is finished within this call, so the flag is dropped here and the move is
    // reported once.
    m_container->setPositionX(target);
    m_relocatingX = false;
    reportScroll();
}

void QLScrollLayer::relocateContainerY(bool animated) {
    if (m_relocatingY || !m_container) return;
    m_relocatingY = true;
    float target = relocationTarget(m_container->getPositionY(), m_boundSize.height, getScrollSize().height);
    if (animated) {
        // The y axis has its own action and flag, so both axes can spring back at once and end
        // independently.
        runRelocation(QLMoveY::create(kRelocateTime, target), [this]() { didRelocatedY(); }, kRelocateYTag);
        return;
    }
    m_container->setPositionY(target);
    m_relocatingY = false;
    reportScroll();
}

// With a 400 point frame and 1000 points of content, -650 goes to -600 and 30 goes to 0. Content
// shorter than the frame goes to 0 from either side.
float QLScrollLayer::relocationTarget(float position, float boundLength, float scrollLength) const {
    if (position <= 0.0f && scrollLength >= boundLength && position < boundLength - scrollLength)
        return boundLength - scrollLength;
    return 0.0f;
}

// Expects the axis flag to be set already; done runs as the last step of the sequence and is what
// clears it. Stopping the action early skips done.
void QLScrollLayer::runRelocation(engine::ActionInterval* move, const std::function<void()>& done, int tag) {
    engine::Action* action = m_container->runAction(engine::Sequence::create({
        engine::EaseExponentialOut::create(move),
        engine::CallFunc::create(done),
    }));
    action->setTag(tag);
    scheduleRelocationCheck();
}

void QLScrollLayer::scheduleRelocationCheck() {
    // One scheduled callback serves both axes and the animated offset, so a second start must not
    // schedule it again.
    if (m_relocationCheck) return;
    m_relocationCheck = true;
    schedule(engine::scheduleSelector(&QLScrollLayer::checkRelocateScroll));
}

void QLScrollLayer::checkRelocateScroll(float) {
    // Reporting comes before the test, so the tick that finds everything finished still passes on
    // the final position.
    reportScroll();
    // An animated content offset moves without a relocation flag; it is reported to its end too.
    bool offsetRunning = m_container && m_container->getActionByTag(kContentOffsetTag);
    if (!m_relocatingX && !m_relocatingY && !offsetRunning) {
        m_relocationCheck = false;
        unschedule(engine::scheduleSelector(&QLScrollLayer::checkRelocateScroll));
    }
}

void QLScrollLayer::checkShouldRelocate() {
    if (shouldRelocateX()) relocateContainerX(true);
    if (shouldRelocateY()) relocateContainerY(true);
}

void QLScrollLayer::setContentOffset(const engine::Vec2& offset, bool animated) {
    if (!m_container) return;
    // A running spring-back or earlier offset move would fight the new one. The flags are reset
    // because the stopped actions can no longer do it.
    m_container->stopAllActions();
    m_relocatingX = m_relocatingY = false;
    if (animated) {
        engine::Vec2 delta = offset - m_container->getPosition();
        // The axis with the longer way sets the time: a move of 200 by 80 points takes 200 / 400 =
        // 0.5 s.
        float duration = std::max(std::fabs(delta.x), std::fabs(delta.y)) / kOffsetSpeed;
        // The target is not clamped. An offset out of range is reached first, and the closing
        // callback then springs it back.
        engine::Action* action = m_container->runAction(engine::Sequence::create({
            engine::EaseOut::create(engine::MoveTo::create(duration, offset), kOffsetEaseRate),
            engine::CallFunc::create([this]() { checkShouldRelocate(); }),
        }));
        action->setTag(kContentOffsetTag);
        // The action moves the container without calling reportScroll, so this check supplies the
        // reports.
        scheduleRelocationCheck();
        return;
    }
    m_container->setPosition(offset);
    checkShouldRelocate();
    // A spring-back just started keeps its per-frame reports; only a stale check goes.
    if (m_relocationCheck && !m_relocatingX && !m_relocatingY) {
        m_relocationCheck = false;
        unschedule(engine::scheduleSelector(&QLScrollLayer::checkRelocateScroll));
    }
    reportScroll();
}

// The subclass hook runs before the outside callback, so a listener sees whatever the subclass
// updated. Both may run every frame and should stay cheap.
void QLScrollLayer::reportScroll() {
    containerDidScroll();
    if (didScrollCallback) didScrollCallback(this);
}

} // namespace quillo2d
