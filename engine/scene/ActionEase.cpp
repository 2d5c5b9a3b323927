/*
 * Bends the progress of an inner action along a curve. The frame step reaches update as linear
 * progress, ease maps it, and the result goes straight to the inner action's update, so the inner
 * action's own clock never advances. Start and stop are passed on, which lets the inner action
 * record its starting values and forget its target.
 */
#include "engine/scene/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// The exponential curve's steepness: 2^-10 leaves under 0.1 % for the last step.
constexpr float kExponentialSteepness = 10.0f;
} // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("Action: easing of a null action");
        return false;
    }
    assignRetained(m_inner, action);
    // The length is copied here, so a later setDuration on the inner action does not change the
    // easing.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    safeRelease(m_inner);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner target is null before a start and after a stop, so a second stop does not reach
    // the inner action.
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(ease(t));
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createAutoreleased<EaseSineIn>(action);
}

float EaseSineIn::ease(float t) const {
    // Slow start: half the time gives 1 - cos(45°), about 0.29.
    return 1.0f - std::cos(t * kPi / 2.0f);
}

EaseSineIn* EaseSineIn::clone() const {
    return EaseSineIn::create(m_inner->clone());
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineOut>(action);
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2.0f);
}

EaseSineOut* EaseSineOut::clone() const {
    return EaseSineOut::create(m_inner->clone());
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
    // Slow at both ends: a quarter of the time gives about 0.15, half gives 0.5.
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return EaseSineInOut::create(m_inner->clone());
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
    // The bare formula would end at 1 - 2^-10, about 0.999, so the end is set to exactly 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -kExponentialSteepness * t);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return EaseExponentialOut::create(m_inner->clone());
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    if (rate <= 0.0f) {
        log("Action: ease-out rate must be positive, 1 used");
        rate = 1.0f;
    }
    m_rate = rate;
    return initWithAction(action);
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1.0f / m_rate);
}

EaseOut* EaseOut::clone() const {
    return EaseOut::create(m_inner->clone(), m_rate);
}

} // namespace engine
