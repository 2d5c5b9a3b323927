/*
 * Works out what a bone shows at a given time. A movement hands out a bone's timeline, the
 * timeline finds the keyframes on either side of the time, and the pose blend mixes them.
 */
#include "engine/effects/MovementData.h"

#include <algorithm>

namespace engine {

BonePose BonePose::blend(const BonePose& a, const BonePose& b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    BonePose pose = a;
    pose.position = Vec2(a.position.x + (b.position.x - a.position.x) * u,
                         a.position.y + (b.position.y - a.position.y) * u);
    pose.scaleX = a.scaleX + (b.scaleX - a.scaleX) * u;
    pose.scaleY = a.scaleY + (b.scaleY - a.scaleY) * u;
    // Turns by the plain difference, not the shorter way round: halfway from 350 to 10 degrees is
    // 180.
    pose.rotation = a.rotation + (b.rotation - a.rotation) * u;
    pose.opacity = a.opacity + (b.opacity - a.opacity) * u;
    return pose;
}

BonePose BoneTimeline::poseAt(float t) const {
    if (keyframes.empty()) return BonePose();
    if (t <= keyframes.front().time) return keyframes.front().pose;
    // The last keyframe not after t.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    // The early return above guarantees a keyframe before next, so next - 1 exists. With keyframes
    // at 0 and 2, time 0.5 blends at 0.25.
    const Keyframe& current = *(next - 1);
    if (next == keyframes.end() || !current.tween) return current.pose;
    const float span = next->time - current.time;
    return span > 0.0f ? BonePose::blend(current.pose, next->pose, (t - current.time) / span) : current.pose;
}

const BoneTimeline* MovementData::timelineFor(const std::string& bone) const {
    for (const BoneTimeline& timeline : timelines)
        if (timeline.bone == bone) return &timeline;
    return nullptr;
}

} // namespace engine
