/*
 * Turns frame time into progress from 0 to 1 and applies it to a node's position, scale, rotation
 * or opacity, alone or in nested groups. Time enters through step, which adds dt and hands a
 * fraction to update; containers turn that fraction back into seconds or rounds and give each
 * running part its own fraction. RepeatForever instead forwards dt to its inner action's step.
 * startWithTarget has to come before update, since it records starting values and resets counters.
 * A part's effect may stop its container and clear m_target, so containers test m_target again
 * before going on.
 */
#include "engine/scene/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Frame steps summed in floats may end a hair short of the duration; an action that is this
// close is done, so a 0.5 s move ends on the 30th frame at 1/60 s.
constexpr float kDurationTolerance = 1e-5f;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kTransparent = 0;

float clamp01(float t) {
    return std::min(1.0f, std::max(0.0f, t));
}

Vector<FiniteTimeAction*> toVector(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Action: a null part of a sequence or spawn");
            // One null drops the whole list; the empty result then makes init refuse the group
            // instead of running it with a gap.
            return Vector<FiniteTimeAction*>();
        }
        result.pushBack(action);
    }
    return result;
}

// Copies each part as well, because parts hold running state and two groups sharing them would
// disturb each other.
Vector<FiniteTimeAction*> cloneAll(const Vector<FiniteTimeAction*>& actions) {
    Vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* action : actions) result.pushBack(action->clone());
    return result;
}
} // namespace

// --- ActionInterval --------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // A negative length becomes zero, which makes the action finish on its first step.
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_started = true;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    // t stays 1 for a zero length, which also avoids the division, and within the tolerance of the
    // end. This is the same test as in isDone, so the step that finishes the action also delivers
    // exactly 1.
    if (m_duration > 0.0f && m_elapsed + kDurationTolerance < m_duration) t = clamp01(m_elapsed / m_duration);
    update(t);
}

bool ActionInterval::isDone() const {
    return m_elapsed + kDurationTolerance >= m_duration;
}

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(toVector(actions));
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Action: a sequence needs at least one action");
        return false;
    }
    // The end times are running sums: parts of 1, 0 and 0.5 s give 1, 1 and 1.5. An instant thus
    // shares its end with the part before it and fires in the same update.
    m_actions = actions;
    m_ends.clear();
    float total = 0.0f;
    for (FiniteTimeAction* action : m_actions) {
        total += action->getDuration();
        m_ends.push_back(total);
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    return Sequence::create(cloneAll(m_actions));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. Each one starts when it is reached, so a MoveTo in second place
    // reads the position the first part left behind.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Parts before m_current were already stopped by update and later ones have not started, so at
    // most one part needs stopping.
    if (m_currentStarted && m_current < m_actions.size()) m_actions.at(m_current)->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Finishes each part whose end has passed, then updates the one still running. With parts of 1 s
// and 0.5 s, a jump to 1.2 s gives the first its final update(1) and starts the second at (1.2 -
// 1) / 0.5 = 0.4. m_current only moves forward, so a falling t does not bring back a finished
// part.
void Sequence::update(float t) {
    float time = t * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions.at(m_current);
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        float start = m_current == 0 ? 0.0f : m_ends[m_current - 1];
        // The test on t finishes every remaining part at the end, even if rounding leaves time
        // below the last sum.
        if (t >= 1.0f || time + kDurationTolerance >= m_ends[m_current]) {
            action->update(1.0f);
            // A part may stop this sequence (a callback removing the node): nothing more runs.
            if (!m_target) return;
            // The part is stopped before the next one starts, so two parts never hold the target
            // at once.
            action->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        float duration = action->getDuration();
        // A part may begin up to the tolerance before its start time, which would give a slightly
        // negative fraction; the clamp makes it 0.
        action->update(duration > 0.0f ? clamp01((time - start) / duration) : 1.0f);
        return;
    }
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(toVector(actions));
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Action: a spawn needs at least one action");
        return false;
    }
    m_actions = actions;
    float longest = 0.0f;
    // Shorter parts finish early and stay idle until the longest one ends.
    for (FiniteTimeAction* action : m_actions) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return Spawn::create(cloneAll(m_actions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The flags are reset before the parts start, so a repeated spawn runs all of its parts again.
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
    // The second bound covers a stop before the first start, when m_finished is still empty.
    // Marking each part as finished keeps a second stop from reaching it again.
    for (size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (!m_finished[i]) m_actions.at(i)->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

// Each part is measured against its own length. With parts of 1 s and 2 s, t = 0.5 is 1 s: the
// first gets its final update and is skipped from then on, while the second gets 0.5.
void Spawn::update(float t) {
    float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions.at(i);
        float duration = action->getDuration();
        if (t >= 1.0f || time + kDurationTolerance >= duration) {
            action->update(1.0f);
            // The spawn was stopped from inside this part, and stop has already dealt with the
            // parts still running.
            if (!m_target) return;
            action->stop();
            m_finished[i] = true;
        } else {
            // The length is above zero here, since a zero-length part takes the branch above.
            action->update(clamp01(time / duration));
        }
    }
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Action: repeat of a null action");
        return false;
    }
    assignRetained(m_inner, action);
    m_times = times;
    // The length covers all rounds: 0.5 s three times is 1.5 s.
    return initWithDuration(action->getDuration() * times);
}

Repeat::~Repeat() {
    // Gives back the reference taken in init; m_inner is still null if init refused its argument.
    safeRelease(m_inner);
}

Repeat* Repeat::clone() const {
    return Repeat::create(m_inner->clone(), m_times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero rounds the inner action is never started, and stop and update leave it alone too.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action, so there is nothing left
    // to stop.
    if (m_completed < m_times && m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (m_times == 0) return;
    // Progress counted in rounds: four rounds at t = 0.6 give 2.4, so two are completed and the
    // third is updated with 0.4.
    float loops = t * m_times;
    // The loop catches up on each round that ended within a long frame. With an inner action of
    // zero length the total is zero too, so the first step arrives with t = 1 and runs all rounds
    // at once.
    while (m_completed < m_times && (t >= 1.0f || loops + kDurationTolerance >= m_completed + 1)) {
        m_inner->update(1.0f);
        if (!m_target) return;
        m_inner->stop();
        ++m_completed;
        // Restarting makes the inner action read its starting values again, so a repeated MoveBy
        // continues from where the last round ended.
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times) m_inner->update(clamp01(loops - m_completed));
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("Action: repeat-forever of a null action");
        return false;
    }
    assignRetained(m_inner, action);
    // The length is that of one round, while isDone answers false however much time has passed.
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    safeRelease(m_inner);
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

// Drives the inner action by dt, not by a fraction, so that its own elapsed time shows when a
// round is over. If a round of 1 s reaches 1.02 s, the inner action restarts and is stepped by the
// remaining 0.02 s.
void RepeatForever::step(float dt) {
    m_elapsed += dt;
    m_inner->step(dt);
    // The inner step may have stopped this action; restarting would then use a null target.
    if (!m_target || !m_inner->isDone()) return;
    // Carry the part of the step that ran past the end into the next round, so the loop keeps
    // its period instead of losing a frame each time.
    float over = m_inner->getElapsed() - m_inner->getDuration();
    // The overrun has to be read before this restart, which sets the inner elapsed time back to
    // zero.
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // For a zero-length inner action the whole dt would count as overrun and run it a second time
    // in the same frame, so nothing is carried over.
    if (over > 0.0f && m_inner->getDuration() > 0.0f) m_inner->step(over);
}

// --- DelayTime -------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}

// --- moves -----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(m_duration, m_end);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action begins, not when it is created, so the path sets out from
    // wherever the node is by then.
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    // The position is computed from the start on each update, so rounding does not build up, but
    // other changes to the position during the move are overwritten.
    if (m_target) m_target->setPosition(m_start + (m_end - m_start) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // The delta is applied to the recorded start, not to the current position. Two such moves
    // running at once on one node do not add up: the later write wins.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

// --- scale and rotation ----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    // The single factor serves both axes.
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    // The end scales are absolute: going from 2 to 3 passes 2.5 halfway and does not multiply the
    // starting scale by 3.
    if (m_target) m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleased<RotateTo>(duration, angle, angle);
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return createAutoreleased<RotateTo>(duration, angleX, angleY);
}

bool RotateTo::init(float duration, float angleX, float angleY) {
    m_endX = angleX;
    m_endY = angleY;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(m_duration, m_endX, m_endY);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The two angles are recorded separately, so a node that starts out skewed reaches the end
    // angles on each axis by its own path.
    m_startX = target->getRotationSkewX();
    m_startY = target->getRotationSkewY();
}

void RotateTo::update(float t) {
    if (!m_target) return;
    m_target->setRotationSkewX(m_startX + (m_endX - m_startX) * t);
    m_target->setRotationSkewY(m_startY + (m_endY - m_startY) * t);
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createAutoreleased<RotateBy>(duration, angle, angle);
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    return createAutoreleased<RotateBy>(duration, angleX, angleY);
}

bool RotateBy::init(float duration, float angleX, float angleY) {
    m_deltaX = angleX;
    m_deltaY = angleY;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(m_duration, m_deltaX, m_deltaY);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getRotationSkewX();
    m_startY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    // The delta may exceed a full turn: from 90 with a delta of 360, halfway is 270.
    m_target->setRotationSkewX(m_startX + m_deltaX * t);
    m_target->setRotationSkewY(m_startY + m_deltaY * t);
}

// --- fades -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    float value = m_from + (static_cast<float>(m_to) - m_from) * t;
    // Fading from 255 to 0 at t = 0.3 gives 178.5, stored as 178. The clamp comes before the cast
    // because converting an out-of-range float to uint8_t is undefined.
    m_target->setOpacity(static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value))));
}

FadeIn* FadeIn::create(float duration) {
    // Only the end value is fixed. The fade begins at the node's current opacity, so a node meant
    // to appear from nothing must be set to 0 first.
    return engine::createInitialized<FadeIn>([&](FadeIn* action) { return action->init(duration, kOpaque); });
}

FadeIn* FadeIn::clone() const {
    // Overridden so that the copy is a FadeIn again and not a plain FadeTo.
    return FadeIn::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return engine::createInitialized<FadeOut>([&](FadeOut* action) {
        return action->init(duration, kTransparent);
    });
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(m_duration);
}

// --- Bezier ----------------------------------------------------------------------------------

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const {
    // The start position is not copied; the clone reads its own when it is started.
    return BezierTo::create(m_duration, m_config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    if (!m_target) return;
    float u = 1.0f - t;
    // The four weights sum to 1 and are 1/8, 3/8, 3/8 and 1/8 at t = 0.5. At t = 0 only the start
    // counts and at t = 1 only the end, so the node passes through both, while the control points
    // merely pull on the path.
    Vec2 p = m_start * (u * u * u) + m_config.controlPoint1 * (3.0f * u * u * t) +
             m_config.controlPoint2 * (3.0f * u * t * t) + m_config.endPosition * (t * t * t);
    m_target->setPosition(p);
}

} // namespace engine
