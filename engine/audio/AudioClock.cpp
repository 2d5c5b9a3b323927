/*
 * Registers a per-frame callback with the director's current scheduler unless that key and target
 * are already scheduled there.
 */
#include "engine/audio/AudioClock.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

constexpr float kEveryFrame = 0.0f;

} // namespace

void AudioClock::ensureTicking(const std::string& key, void* target, const std::function<void(float)>& tick) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // With no scheduler, nothing is registered.
    if (scheduler && !scheduler->isScheduled(key, target)) scheduler->schedule(tick, target, kEveryFrame, false, key);
}

} // namespace engine
