#pragma once
// One movement of a bone animation, as armatures and skeletons both read it from their data
// files: a length in seconds, the default loop flag and blend time, and per bone a list of
// keyframes, each showing an image at a place, scale, turn and opacity. Between two keyframes of
// a bone the place, scale, turn and opacity move evenly; the image changes at the keyframe.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// What one bone shows at one moment. An empty image hides the bone.
struct BonePose {
    std::string image;
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f; // degrees, clockwise
    float opacity = 255.0f;

    // The transform part of a to b at fraction t (0..1); the image is a's.
    static BonePose blend(const BonePose& a, const BonePose& b, float t);
};

struct Keyframe {
    float time = 0.0f; // seconds from the start of the movement
    BonePose pose;
    // False holds this keyframe's pose until the next keyframe instead of moving toward it.
    bool tween = true;
};

struct BoneTimeline {
    std::string bone;
    std::vector<Keyframe> keyframes; // ordered by time

    // The pose at time t; before the first keyframe the first, after the last the last.
    BonePose poseAt(float t) const;
};

struct MovementData {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float blend = 0.0f; // seconds; the blend time a play with the default (-1) uses
    std::vector<BoneTimeline> timelines;

    // Null when the movement does not move that bone.
    const BoneTimeline* timelineFor(const std::string& bone) const;
};

} // namespace engine
