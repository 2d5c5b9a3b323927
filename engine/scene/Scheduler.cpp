/*
 * Keeps two lists of shared entries, interval timers and per-frame updates, and drives both from
 * update(): first the updates in list order, then the timers in the order they were added.
 * update() walks copies of the lists, so the cancelled and paused flags inside an entry are what
 * tell a running pass that a callback has changed something. Each removal therefore sets cancelled
 * before it drops the entry from its list. Timers with a callback are found by target and key,
 * timers with a selector by target and selector; both kinds share addTimer() and advance().
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Frame steps of 1/60 s summed in floats fall a hair short of round intervals; without this a
// 1 s timer would run on the 61st frame instead of the 60th.
constexpr float kTimerTolerance = 1e-4f;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // The key must not be empty because, together with the target, it is how a callback timer is
    // found again to be changed or unscheduled.
    if (!callback || !target || key.empty()) {
        log("Scheduler: a timer needs a callback, a target and a key");
        return;
    }
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = callback;
    addTimer(std::move(timer), interval, repeat, delay, paused);
}

void Scheduler::addTimer(Timer timer, float interval, unsigned int repeat, float delay, bool paused) {
    // On a match the new callback, repeat, delay and pause flag are dropped, and the existing
    // timer keeps its elapsed time and run count.
    if (auto existing = findTimer(timer.target, timer.selector, timer.key)) {
        // Scheduling the same handler again only changes the interval.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto entry = std::make_shared<Timer>(std::move(timer));
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    entry->waitingForDelay = entry->delay > 0.0f;
    // A target paused earlier passes its pause on to the new timer, even when the caller asked for
    // a running one.
    entry->paused = paused || isTargetPaused(entry->target);
    m_timers.push_back(entry);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("Scheduler: a timer needs a selector and a target");
        return;
    }
    Timer timer;
    timer.target = target;
    // Only selector timers fill ref, which lets advance() retain the target; a callback timer's
    // target is a bare address used for comparison.
    timer.ref = target;
    timer.selector = selector;
    addTimer(std::move(timer), interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

// A non-null selector is compared alone and the key is ignored. With a null selector only callback
// timers are considered, by key, so the two kinds never match each other.
std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const void* target, SEL_SCHEDULE selector,
                                                       const std::string& key) const {
    for (const auto& timer : m_timers) {
        if (timer->cancelled || timer->target != target) continue;
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key)) return timer;
    }
    return nullptr;
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    // The flag goes first because update() may still hold this entry in its copy. The argument
    // must not refer to an element of m_timers itself, since the erase shifts those; callers pass
    // a local pointer or one from the copy.
    timer->cancelled = true;
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (auto timer = findTimer(target, nullptr, key)) removeTimer(timer);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    // A null selector would turn the search in findTimer() into one by key.
    if (!selector) return;
    if (auto timer = findTimer(target, selector, std::string())) removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector && findTimer(target, selector, std::string()) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    for (const auto& entry : m_updates) {
        if (entry->target == target && !entry->cancelled) {
            entry->priority = priority;
            return;
        }
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused || isTargetPaused(target);
    // Stable by priority: equal priorities run in the order they were scheduled.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    // With priorities -1, 0, 0, 5 in the list, a new 0 goes in just before the 5.
    m_updates.insert(position, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto it = m_updates.begin(); it != m_updates.end(); ++it) {
        if ((*it)->target == target) {
            (*it)->cancelled = true;
            m_updates.erase(it);
            // The erase has invalidated the iterator, so the loop must end here; scheduleUpdate()
            // keeps one entry per target, so there is no second one to look for.
            return;
        }
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto& entry : m_updates)
        if (entry->target == target && !entry->cancelled) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!target) return;
    for (auto& timer : m_timers)
        if (timer->target == target) timer->cancelled = true;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->cancelled; }),
                   m_timers.end());
    unscheduleUpdate(target);
    // The pause is forgotten too, so whatever is scheduled for this target later starts running
    // unless it asks to be paused.
    m_pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    // Clearing the lists alone would not stop a pass in progress, which holds its own pointers to
    // the entries.
    for (auto& timer : m_timers) timer->cancelled = true;
    for (auto& entry : m_updates) entry->cancelled = true;
    m_timers.clear();
    m_updates.clear();
    m_pausedTargets.clear();
}

void Scheduler::pauseTarget(void* target) {
    if (!target) return;
    // The map remembers the pause for timers added later, even if the target has none yet; the
    // flags below stop the existing ones.
    m_pausedTargets[target] = true;
    for (auto& timer : m_timers)
        if (timer->target == target) timer->paused = true;
    for (auto& entry : m_updates)
        if (entry->target == target) entry->paused = true;
}

// Also starts timers that were scheduled with paused set. Elapsed time is kept: a 1 s timer paused
// at 0.3 s needs another 0.7 s.
void Scheduler::resumeTarget(void* target) {
    if (!target) return;
    m_pausedTargets.erase(target);
    for (auto& timer : m_timers)
        if (timer->target == target) timer->paused = false;
    for (auto& entry : m_updates)
        if (entry->target == target) entry->paused = false;
}

// Knows only of pauses made by pauseTarget(), not of single timers scheduled as paused.
bool Scheduler::isTargetPaused(const void* target) const {
    return m_pausedTargets.find(target) != m_pausedTargets.end();
}

bool Scheduler::advance(Timer& timer, float dt) {
    timer.elapsed += dt;
    // A delay replaces the first interval instead of adding to it: delay 1, interval 0.5 and
    // repeat 2 give runs at 1.0, 1.5 and 2.0 s. Without a delay they come at 0.5, 1.0 and 1.5 s.
    const float due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimerTolerance < due) return false;
    timer.waitingForDelay = false;
    float elapsed = timer.elapsed;
    // The time run past the due moment counts toward the next run, so a timer keeps its period
    // when the frames do not divide it (a 1 s clock at 30 ms frames would otherwise lose 2 %).
    // Less than one interval is carried: a long frame never turns into a burst of runs.
    float carried = timer.interval > 0.0f ? elapsed - due : 0.0f;
    // The cap sits one tolerance below the interval. After a 2 s frame a 0.5 s timer runs once and
    // keeps 0.4999 s, so it is due again on the next frame.
    timer.elapsed = std::min(std::max(carried, 0.0f), timer.interval - kTimerTolerance);
    // For an interval of 0 the cap above is negative, so the result is brought back to 0.
    if (timer.elapsed < 0.0f) timer.elapsed = 0.0f;
    // Keep a reference target alive through its own callback (it may remove itself).
    Ref* keep = timer.ref;
    if (keep) keep->retain();
    if (timer.selector) {
        (timer.ref->*timer.selector)(elapsed);
    } else {
        Callback callback = timer.callback; // the callback may unschedule and so destroy its holder
        callback(elapsed);
    }
    if (keep) keep->release();
    ++timer.timesRun;
    // The run just made is already counted, so repeat 0 finishes after one run and repeat 2 after
    // three.
    return timer.repeat != kRepeatForever && timer.timesRun > timer.repeat;
}

void Scheduler::update(float dt) {
    // Snapshots: callbacks may schedule and unschedule freely; what they add waits a frame.
    std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
    for (const auto& entry : updates) {
        // Tested when the entry's turn comes, so an earlier callback can still cancel or pause it
        // within the same frame.
        if (entry->cancelled || entry->paused) continue;
        Node* target = entry->target;
        // The scheduler holds no reference of its own, and update() may drop the last one
        // elsewhere.
        target->retain();
        target->update(dt);
        target->release();
    }

    std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& timer : timers) {
        if (timer->cancelled || timer->paused) continue;
        // A callback that unscheduled its own timer has already taken it off the list, so it is
        // not removed again.
        if (advance(*timer, dt) && !timer->cancelled) removeTimer(timer);
    }
}

} // namespace engine
