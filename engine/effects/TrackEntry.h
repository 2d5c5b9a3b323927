#pragma once
// One animation set on a track of a skeleton animation: the animation, its loop flag, how far it
// has played, and the listener told when it reaches its end (each time round when it loops).
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

struct MovementData;

class TrackEntry : public Ref {
public:
    using Listener = std::function<void(TrackEntry* entry)>;

    // The entry keeps the animation (and the data it lies in) alive.
    static TrackEntry* create(int trackIndex, std::shared_ptr<const MovementData> animation, bool loop);
    bool init(int trackIndex, std::shared_ptr<const MovementData> animation, bool loop);

    int getTrackIndex() const { return m_trackIndex; }
    const std::string& getAnimationName() const;
    float getDuration() const;
    bool getLoop() const { return m_loop; }
    float getTrackTime() const { return m_time; }
    // Complete, and not looping: the entry holds its last pose.
    bool isComplete() const { return m_complete; }

    void setCompleteListener(const Listener& listener) { m_completeListener = listener; }

    // The skeleton's hooks.
    const MovementData* getAnimation() const { return m_animation.get(); }
    // Advances by dt; true when it reached its end (one notice per frame, however long).
    bool advance(float dt);
    void notifyComplete();

private:
    int m_trackIndex = 0;
    std::shared_ptr<const MovementData> m_animation;
    bool m_loop = false;
    float m_time = 0.0f;
    bool m_complete = false;
    Listener m_completeListener;
};

} // namespace engine
