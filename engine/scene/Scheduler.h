#pragma once
// Timers run once per frame by the director: per-frame updates (ordered by priority) and interval
// timers with a repeat count and a first delay, on nodes and on any other target. A callback may
// unschedule itself or anything else; what it unschedules never runs again, what it schedules
// starts with the next frame. Targets are not retained between frames: a target unschedules
// itself before it goes away (nodes do so in their clean-up and destructor).
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // Advances every timer by dt.
    void update(float dt);

    // An interval of 0 runs every frame. repeat counts the runs after the first.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // Node::update(dt) every frame; lower priorities run first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    // A paused target keeps its timers but they do not advance; timers scheduled for a paused
    // target start paused.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    size_t getTimerCount() const { return m_timers.size() + m_updates.size(); }

private:
    struct Timer {
        void* target = nullptr;
        Ref* ref = nullptr;          // the target as a Ref when it is one: kept alive during a run
        SEL_SCHEDULE selector = nullptr;
        std::string key;
        Callback callback;
        float interval = 0.0f;
        unsigned int repeat = kRepeatForever;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned int timesRun = 0;
        bool waitingForDelay = false;
        bool paused = false;
        bool cancelled = false;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        bool paused = false;
        bool cancelled = false;
    };

    void addTimer(Timer timer, float interval, unsigned int repeat, float delay, bool paused);
    std::shared_ptr<Timer> findTimer(const void* target, SEL_SCHEDULE selector, const std::string& key) const;
    void removeTimer(const std::shared_ptr<Timer>& timer);
    // Runs the timer for this frame; answers whether it is finished.
    bool advance(Timer& timer, float dt);

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::unordered_map<const void*, bool> m_pausedTargets;
};

} // namespace engine
