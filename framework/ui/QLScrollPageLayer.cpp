/*
 * Places a container of pages by offset: page 0 rests at the largest offset and each later page
 * one page length lower. A touch starts a drag on its first move, and each move shifts the
 * container by a delta that bandedDelta may shorten. The release picks a page with
 * pageForPosition, adjusts it for a flick and hands it to moveToPage, whose snap action ends in
 * didMoveToPage. Layout setters and unanimated jumps set the position directly through
 * positionForPage. The snap moves the container without any touch, so a scheduled check reports
 * that scrolling until the action is gone.
 */
#include "framework/ui/QLScrollPageLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Touch.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLActions.h"
#include "framework/ui/QLTouchListener.h"

namespace quillo2d {

namespace {
constexpr float kSnapTime = 0.7f;
constexpr int kSnapTag = 10;
constexpr float kFlickVelocity = 350.0f; // points per second
// Keeps the division in onTouchEnded finite when a move and the release fall on the same clock
// reading.
constexpr double kMinReleaseTime = 0.001;
} // namespace

QLScrollPageLayer* QLScrollPageLayer::create(const engine::Size& boundSize) {
    return create(boundSize, boundSize, 1);
}

QLScrollPageLayer* QLScrollPageLayer::create(const engine::Size& boundSize, const engine::Size& pageSize) {
    return create(boundSize, pageSize, 1);
}

QLScrollPageLayer* QLScrollPageLayer::create(const engine::Size& boundSize, const engine::Size& pageSize,
                                             int numberOfPage) {
    return engine::createAutoreleased<QLScrollPageLayer>(boundSize, pageSize, numberOfPage);
}

QLScrollPageLayer::QLScrollPageLayer() = default;

QLScrollPageLayer::~QLScrollPageLayer() = default;

bool QLScrollPageLayer::init(const engine::Size& size) {
    return init(size, size, 1);
}

bool QLScrollPageLayer::init(const engine::Size& boundSize, const engine::Size& pageSize) {
    return init(boundSize, pageSize, 1);
}

bool QLScrollPageLayer::init(const engine::Size& boundSize, const engine::Size& pageSize, int numberOfPage) {
    // Qualified: init(size) of this class leads back here.
    if (!QLClipLayer::init(boundSize)) return false;
    m_boundSize = boundSize;
    m_pageSize = pageSize;
    // A negative count becomes 0, which clampPage and the offset methods treat as a single resting
    // place.
    m_numberOfPage = std::max(numberOfPage, 0);
    if (!createContainer()) return false;
    m_container->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_container->setAnchorCountsForPosition(true);
    float pages = static_cast<float>(m_numberOfPage);
    if (m_direction == DirectionVertical) {
        m_container->setContentSize(engine::Size(pageSize.width, pageSize.height * pages));
        // Half the difference centres page 0: a bound height of 300 and a page height of 200 give
        // an offset of 50.
        m_container->setPosition(engine::Vec2(0.0f, boundSize.height / 2.0f - pageSize.height / 2.0f));
    } else {
        m_container->setContentSize(engine::Size(pageSize.width * pages, pageSize.height));
        m_container->setPosition(engine::Vec2(boundSize.width / 2.0f - pageSize.width / 2.0f, 0.0f));
    }
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setAnchorCountsForPosition(true);
    enableTouch();
    return true;
}

// --- layout ------------------------------------------------------------------------------------

void QLScrollPageLayer::applyLayout() {
    if (!m_container) return;
    float pages = static_cast<float>(m_numberOfPage);
    if (m_direction == DirectionVertical)
        m_container->setContentSize(engine::Size(m_pageSize.width, m_pageSize.height * pages));
    else if (m_direction == DirectionHorizontal)
        m_container->setContentSize(engine::Size(m_pageSize.width * pages, m_pageSize.height));
    // During a drag the new size is taken over but the position is left to the finger; the release
    // then snaps using the new sizes.
    if (m_dragging) return;
    m_container->setPosition(positionForPage(m_currentPage));
    if (didScrollCallback) didScrollCallback(this);
}

void QLScrollPageLayer::setDirection(Direction direction) {
    if (direction == m_direction) return;
    m_direction = direction;
    applyLayout();
}

void QLScrollPageLayer::setBoundSize(const engine::Size& size) {
    if (size.equals(m_boundSize)) return;
    m_boundSize = size;
    // The base is named because this class's own setContentSize leads back here, where the
    // equality check above would return and the node would keep its old size.
    QLContainerLayer<QLClipLayer>::setContentSize(size);
    // Without a container only the sizes are stored, and during a drag the finger keeps the
    // position.
    if (!m_container || m_dragging) return;
    m_container->setPosition(positionForPage(m_currentPage));
    if (didScrollCallback) didScrollCallback(this);
}

void QLScrollPageLayer::setContentSize(const engine::Size& size) {
    setBoundSize(size);
}

void QLScrollPageLayer::setPageSize(const engine::Size& size) {
    if (size.equals(m_pageSize)) return;
    m_pageSize = size;
    applyLayout();
}

void QLScrollPageLayer::setNumberOfPage(int number) {
    number = std::max(number, 0);
    if (number == m_numberOfPage) return;
    m_numberOfPage = number;
    // Fewer pages can leave the current index past the end: index 4 of five pages becomes 2 when
    // the count drops to 3.
    m_currentPage = clampPage(m_currentPage);
    applyLayout();
}

void QLScrollPageLayer::setBounceRate(float rate) {
    // The rate caps the share of a drag that is kept past an edge, so 0 stops the content there
    // and 1 leaves only the damping by distance.
    m_bounceRate = std::max(0.0f, std::min(rate, 1.0f));
}

int QLScrollPageLayer::clampPage(int page) const {
    // With no pages the upper bound would be -1; index 0 is returned instead.
    if (m_numberOfPage <= 0) return 0;
    return std::max(0, std::min(page, m_numberOfPage - 1));
}

void QLScrollPageLayer::scrollToPage(int page, bool animated) {
    if (page == m_currentPage) return;
    m_currentPage = clampPage(page);
    if (animated) {
        // moveToPage starts the check that reports scrolling while the snap runs. The direct jump
        // below has no action to watch and calls didScrollCallback itself.
        moveToPage(m_currentPage);
        return;
    }
    if (!m_container) return;
    m_container->setPosition(positionForPage(m_currentPage));
    if (didScrollCallback) didScrollCallback(this);
}

// --- offsets and pages -------------------------------------------------------------------------

float QLScrollPageLayer::maxOffsetX() { return m_boundSize.width / 2.0f - m_pageSize.width / 2.0f; }
float QLScrollPageLayer::maxOffsetY() { return m_boundSize.height / 2.0f - m_pageSize.height / 2.0f; }

float QLScrollPageLayer::minOffsetX() {
    // Without pages, or on the axis that does not scroll, the minimum equals the maximum and the
    // range is a single point.
    if (m_direction != DirectionHorizontal || m_numberOfPage <= 0) return maxOffsetX();
    // With a bound of 300 and three pages of 200, the maximum is 50 and the minimum 50 - 2 * 200 =
    // -350.
    return maxOffsetX() - static_cast<float>(m_numberOfPage - 1) * m_pageSize.width;
}

float QLScrollPageLayer::minOffsetY() {
    if (m_direction != DirectionVertical || m_numberOfPage <= 0) return maxOffsetY();
    return maxOffsetY() - static_cast<float>(m_numberOfPage - 1) * m_pageSize.height;
}

// Pages rest one page length apart: with a bound of 300 and a page of 200, pages 0, 1 and 2 are at
// 50, -150 and -350. The index is clamped first, so a page out of range gives the nearest end.
engine::Vec2 QLScrollPageLayer::positionForPage(int page) {
    float index = static_cast<float>(clampPage(page));
    if (m_direction == DirectionHorizontal) return engine::Vec2(maxOffsetX() - index * m_pageSize.width, 0.0f);
    if (m_direction == DirectionVertical) return engine::Vec2(0.0f, maxOffsetY() - index * m_pageSize.height);
    return engine::Vec2(0.0f, 0.0f);
}

int QLScrollPageLayer::pageForPosition(const engine::Vec2& position) {
    bool horizontal = m_direction == DirectionHorizontal;
    if (!horizontal && m_direction != DirectionVertical) return 0;
    float pageLength = horizontal ? m_pageSize.width : m_pageSize.height;
    if (m_numberOfPage <= 0 || pageLength <= 0.0f) return 0;
    float value = horizontal ? position.x : position.y;
    float minOffset = horizontal ? minOffsetX() : minOffsetY();
    float maxOffset = horizontal ? maxOffsetX() : maxOffsetY();
    // Offsets at or past either end, as in the rubber band, resolve to the last or first page
    // before any division.
    if (value <= minOffset) return m_numberOfPage - 1;
    if (value >= maxOffset) return 0;
    // The page changes halfway between two centred positions.
    float boundLength = horizontal ? m_boundSize.width : m_boundSize.height;
    // With a bound of 300 and a page of 200, the first page rests at 50 and the boundary is -50,
    // midway to the second page at -150.
    float boundary = maxOffset - std::min(boundLength, pageLength) / 2.0f;
    if (value > boundary) return 0;
    // From that boundary, -50 gives 0 / 200 + 1 = page 1, and -260 gives 210 / 200, cut to 1, plus
    // 1 = page 2.
    return static_cast<int>((boundary - value) / pageLength) + 1;
}

// --- touches -----------------------------------------------------------------------------------

bool QLScrollPageLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_scrollEnabled || !m_container) return false;
    // The whole parent chain is asked, since a hidden ancestor hides this layer even when its own
    // flag says visible.
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    if (m_clipToBounds) {
        engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0.0f, 0.0f, m_boundSize.width, m_boundSize.height).containsPoint(local)) return false;
    }
    m_beginLocation = m_lastLocation = touch->getLocation();
    m_moveDelta = engine::Vec2(0.0f, 0.0f);
    // Both times start at the touch, so a release after a single move still measures from a real
    // moment.
    m_previousMoveTime = m_lastMoveTime = QLScrollClock::now();
    m_dragging = false;
    return true;
}

void QLScrollPageLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_scrollEnabled || m_numberOfPage < 1 || !m_container) return;
    // The drag begins with the first move rather than the touch, so beginDragCallback runs once
    // per drag and not for a plain tap.
    if (!m_dragging) {
        m_dragging = true;
        if (beginDragCallback) beginDragCallback(this);
    }
    engine::Vec2 location = touch->getLocation();
    m_moveDelta = location - m_lastLocation;
    m_lastLocation = location;
    if (m_direction == DirectionHorizontal)
        checkTouchMoveX();
    else if (m_direction == DirectionVertical)
        checkTouchMoveY();
    // After this shift m_previousMoveTime is the moment from which the last delta was travelled,
    // and the release divides that delta by all the time since.
    m_previousMoveTime = m_lastMoveTime;
    m_lastMoveTime = QLScrollClock::now();
    if (didScrollCallback) didScrollCallback(this);
}

void QLScrollPageLayer::checkTouchMoveX() {
    if (!m_container) return;
    if (m_direction == DirectionVertical) {
        m_moveDelta.x = 0.0f;
        return;
    }
    m_moveDelta.y = 0.0f;
    // The shortened delta is stored back in m_moveDelta, so the release velocity is that of the
    // content and not of the finger.
    m_moveDelta.x = bandedDelta(m_container->getPositionX(), m_moveDelta.x, minOffsetX(), maxOffsetX(),
                                m_pageSize.width, m_boundSize.width);
    m_container->setPosition(m_container->getPosition() + m_moveDelta);
}

void QLScrollPageLayer::checkTouchMoveY() {
    if (!m_container) return;
    if (m_direction == DirectionHorizontal) {
        m_moveDelta.y = 0.0f;
        return;
    }
    m_moveDelta.x = 0.0f;
    m_moveDelta.y = bandedDelta(m_container->getPositionY(), m_moveDelta.y, minOffsetY(), maxOffsetY(),
                                m_pageSize.height, m_boundSize.height);
    m_container->setPosition(m_container->getPosition() + m_moveDelta);
}

// Damps only movement that leads further out past an end. A drag back towards the pages returns
// its delta whole, even while the content is still outside.
float QLScrollPageLayer::bandedDelta(float position, float delta, float minOffset, float maxOffset,
                                     float pageLength, float boundLength) const {
    float next = position + delta;
    float overshoot;
    if (delta > 0.0f && next > maxOffset)
        overshoot = next - maxOffset;
    else if (delta < 0.0f && next < minOffset)
        overshoot = minOffset - next;
    else
        return delta;
    float room = std::min(pageLength, boundLength);
    // No room would mean a division by zero below. Beyond room * m_bounceRate the content stops
    // following: with a room of 300 and a rate of 0.5, that is an overshoot of more than 150.
    if (QLNumber::isFloatEqual(room, 0.0f) || overshoot > room * m_bounceRate) return 0.0f;
    // The kept share shrinks with the overshoot and is capped by the rate. With a room of 300 and
    // a rate of 0.8, a delta of 30 that overshoots by 30 keeps min(0.9, 0.8) and returns 24; at an
    // overshoot of 150 the share is 0.5.
    return delta * std::min(std::max(room - overshoot, 0.0f) / room, m_bounceRate);
}

void QLScrollPageLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!m_container) return;
    m_dragging = false;
    // Time spent holding still before lifting counts too: a last delta of -20 over 0.04 s is -500
    // and a flick, but over 0.1 s it is -200 and not.
    double seconds = std::max(QLScrollClock::secondsBetween(m_previousMoveTime, QLScrollClock::now()), kMinReleaseTime);
    engine::Vec2 velocity = m_moveDelta * static_cast<float>(1.0 / seconds);
    if (endDragCallback) endDragCallback(this);

    engine::Vec2 position = m_container->getPosition();
    int page = pageForPosition(position);
    engine::Vec2 target = positionForPage(page);
    // A snap still running would go on setting the position against the new one. Ending the check
    // as well lets moveToPage schedule it afresh.
    m_container->stopAllActions();
    stopCheckingScroll();
    // A flick moves one page on, never more, and only past the page it was let go on.
    if (m_direction == DirectionHorizontal) {
        // With pages of 300 in a bound of 300, a left flick at -40 is nearest to page 0 at 0 and
        // goes on to page 1. At -200 the nearest is already page 1 at -300, so the same flick
        // stays with it.
        if (std::fabs(velocity.x) >= kFlickVelocity && velocity.x < 0.0f && position.x < target.x)
            ++page;
        else if (std::fabs(velocity.x) >= kFlickVelocity && velocity.x > 0.0f && position.x > target.x)
            --page;
    } else if (m_direction == DirectionVertical) {
        if (std::fabs(velocity.y) >= kFlickVelocity && velocity.y < 0.0f && position.y < target.y)
            ++page;
        else if (std::fabs(velocity.y) >= kFlickVelocity && velocity.y > 0.0f && position.y > target.y)
            --page;
    }
    // Clamping is left to moveToPage, so a flick beyond the first or last page snaps back to that
    // page.
    moveToPage(page);
}

void QLScrollPageLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch has to snap as well, or the content would stay between two pages.
    onTouchEnded(touch, event);
}

// --- moving to a page --------------------------------------------------------------------------

void QLScrollPageLayer::moveToPage(int page) {
    if (!m_container) return;
    page = clampPage(page);
    // Runs before m_currentPage changes below, so on a release getCurrentPage still gives the old
    // page here while the argument gives the new one.
    if (willMoveToPageCallback) willMoveToPageCallback(this, page);
    // The page travels with the action as a QLNumber, so didMoveToPage reports the page of this
    // snap and not whatever m_currentPage holds by then.
    engine::Action* action = m_container->runAction(engine::Sequence::create({
        engine::EaseExponentialOut::create(engine::MoveTo::create(kSnapTime, positionForPage(page))),
        QLCallFuncO::create([this](engine::Ref* object) { didMoveToPage(object); }, QLNumber::create(page)),
    }));
    action->setTag(kSnapTag);
    // The current page changes when the snap starts, not when it arrives.
    m_currentPage = page;
    startCheckingScroll();
}

void QLScrollPageLayer::didMoveToPage(engine::Ref* object) {
    auto* number = engine::refCast<QLNumber>(object);
    if (number && didMoveToPageCallback) didMoveToPageCallback(this, number->intValue());
}

void QLScrollPageLayer::startCheckingScroll() {
    // Without a didScrollCallback there is nothing to report, and the flag keeps the selector from
    // being scheduled twice.
    if (!didScrollCallback || m_scrollCheck) return;
    m_scrollCheck = true;
    schedule(engine::scheduleSelector(&QLScrollPageLayer::checkingScroll));
}

void QLScrollPageLayer::stopCheckingScroll() {
    if (!m_scrollCheck) return;
    m_scrollCheck = false;
    unschedule(engine::scheduleSelector(&QLScrollPageLayer::checkingScroll));
}

void QLScrollPageLayer::checkingScroll(float) {
    // The tagged action is gone once the snap has finished or been stopped, and the check then
    // unschedules itself.
    if (m_container && m_container->getActionByTag(kSnapTag)) {
        if (didScrollCallback) didScrollCallback(this);
        return;
    }
    stopCheckingScroll();
}

} // namespace quillo2d
