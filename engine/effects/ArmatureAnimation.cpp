#include "engine/effects/ArmatureAnimation.h"

#include <cmath>

#include "engine/effects/Armature.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

const std::string kNoMovement;

} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    return createAutoreleased<ArmatureAnimation>(armature);
}

bool ArmatureAnimation::init(Armature* armature) {
    m_armature = armature;
    return armature != nullptr;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    return m_movement ? m_movement->name : kNoMovement;
}

void ArmatureAnimation::play(const std::string& movementName, float blendTime, int loop) {
    const MovementData* movement = m_armature->getArmatureData()->getMovement(movementName);
    if (!movement) {
        log("ArmatureAnimation: armature %s has no movement %s", m_armature->getArmatureName().c_str(),
            movementName.c_str());
        return;
    }
    ++m_generation;
    const bool hadPose = m_movement != nullptr;
    m_movement = movement;
    m_loop = loop < 0 ? movement->loop : loop > 0;
    m_blendTime = blendTime < 0.0f ? movement->blend : blendTime;
    if (hadPose && m_blendTime > 0.0f) m_blendFrom = m_armature->getBoneSprites().poses();
    else m_blendFrom.clear();
    m_time = 0.0f;
    m_elapsed = 0.0f;
    m_paused = false;
    m_complete = false;
    m_started = false;
    m_armature->getBoneSprites().apply(*movement, 0.0f, m_blendFrom.empty() ? nullptr : &m_blendFrom, 0.0f);
}

void ArmatureAnimation::stop() {
    ++m_generation;
    m_movement = nullptr;
    m_paused = false;
    m_complete = false;
}

void ArmatureAnimation::pause() {
    if (m_movement) m_paused = true;
}

void ArmatureAnimation::resume() { m_paused = false; }

void ArmatureAnimation::emit(MovementEventType type) {
    if (m_callback) {
        // The callback may replace itself; the copy keeps the running one alive.
        MovementEventCallback callback = m_callback;
        callback(m_armature, type, m_movement->name);
    }
}

void ArmatureAnimation::update(float dt) {
    // A frame that lasts forever (or a time that is no number) would leave the movement
    // nowhere; it passes as no time at all.
    if (!isPlaying() || !(dt >= 0.0f) || !std::isfinite(dt)) return;
    const unsigned int generation = m_generation;
    if (!m_started) {
        m_started = true;
        emit(START);
        if (generation != m_generation) return;
    }
    m_elapsed += dt;
    m_time += dt;
    BoneSprites& bones = m_armature->getBoneSprites();
    const float length = m_movement->length;
    if (m_time >= length) {
        if (!m_loop) {
            m_time = length;
            m_complete = true;
            bones.apply(*m_movement, length);
            emit(COMPLETE);
            return;
        }
        // One notice per frame even when a long frame spans several rounds. The remainder, not
        // repeated subtraction: past a certain size a float no longer changes by one length.
        m_time = std::fmod(m_time, length);
        emit(LOOP_COMPLETE);
        if (generation != m_generation) return;
    }
    const bool blending = !m_blendFrom.empty() && m_elapsed < m_blendTime;
    bones.apply(*m_movement, m_time, blending ? &m_blendFrom : nullptr, blending ? m_elapsed / m_blendTime : 1.0f);
    if (!blending) m_blendFrom.clear();
}

} // namespace engine
