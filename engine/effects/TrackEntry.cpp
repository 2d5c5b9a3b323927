#include "engine/effects/TrackEntry.h"

#include <cmath>

#include "engine/effects/MovementData.h"

namespace engine {

TrackEntry* TrackEntry::create(int trackIndex, std::shared_ptr<const MovementData> animation, bool loop) {
    return createAutoreleased<TrackEntry>(trackIndex, std::move(animation), loop);
}

bool TrackEntry::init(int trackIndex, std::shared_ptr<const MovementData> animation, bool loop) {
    m_trackIndex = trackIndex;
    m_animation = std::move(animation);
    m_loop = loop;
    return m_animation != nullptr;
}

const std::string& TrackEntry::getAnimationName() const { return m_animation->name; }

float TrackEntry::getDuration() const { return m_animation->length; }

bool TrackEntry::advance(float dt) {
    // An endless frame (or a time that is no number) passes as no time at all.
    if (m_complete || !(dt >= 0.0f) || !std::isfinite(dt)) return false;
    m_time += dt;
    const float length = m_animation->length;
    if (m_time < length) return false;
    if (m_loop) {
        // The remainder, not repeated subtraction: past a certain size a float no longer
        // changes by one length.
        m_time = std::fmod(m_time, length);
    } else {
        m_time = length;
        m_complete = true;
    }
    return true;
}

void TrackEntry::notifyComplete() {
    if (!m_completeListener) return;
    // The listener may set a new animation on the track, which lets go of this entry.
    retain();
    Listener listener = m_completeListener;
    listener(this);
    release();
}

} // namespace engine
