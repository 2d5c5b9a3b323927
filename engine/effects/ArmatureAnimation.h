#pragma once
// Plays the movements of one armature: a movement by name with a blend time and a loop flag,
// advanced by the armature's frame update, reporting start, completion and each finished round
// of a loop to one movement-event callback. A movement that does not loop completes once at its
// length and holds its last pose; a looping one never completes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/ArmatureDataManager.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

enum MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

using MovementEventCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

class ArmatureAnimation : public Ref {
public:
    static constexpr float kDefaultBlendTime = -1.0f;
    static constexpr int kDefaultLoop = -1;

    // The armature owns the animation and outlives it; it is not retained here.
    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);

    // blendTime: seconds over which the bones move from their pose to the movement's, -1 the
    // movement's own. loop: -1 the movement's own, 0 once, above 0 forever. An unknown name
    // logs and changes nothing.
    void play(const std::string& movementName, float blendTime = kDefaultBlendTime, int loop = kDefaultLoop);
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return m_movement && !m_paused && !m_complete; }
    bool isPaused() const { return m_paused; }
    bool isComplete() const { return m_complete; }
    bool isLooping() const { return m_loop; }
    const std::string& getCurrentMovementID() const;
    // Seconds into the current round of the movement.
    float getCurrentTime() const { return m_time; }

    void setMovementEventCallFunc(const MovementEventCallback& callback) { m_callback = callback; }

    // Called by the armature each frame.
    void update(float dt);

private:
    void emit(MovementEventType type);

    Armature* m_armature = nullptr;
    const MovementData* m_movement = nullptr; // inside the armature's data, which it keeps alive
    std::vector<BonePose> m_blendFrom;        // per bone of the armature
    float m_blendTime = 0.0f;
    float m_time = 0.0f;
    float m_elapsed = 0.0f; // since play, for the blend
    bool m_loop = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_started = false;
    // Bumped by every play and stop, so an update notices a callback that started another one.
    unsigned int m_generation = 0;
    MovementEventCallback m_callback;
};

} // namespace engine
