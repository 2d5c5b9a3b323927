/*
 * Builds scale animations as sequences of ScaleTo steps. The targets are absolute scales, so the
 * last step settles on its exact value whatever scale the node began with.
 */
#include "framework/ui/QLActionCommon.h"

#include "engine/scene/ActionEase.h"

namespace quillo2d {

namespace {
constexpr float kOvershoot = 1.1f;
constexpr float kUndershoot = 0.9f;
constexpr float kScaleUpStep = 0.2f;
constexpr float kPopSwellTime = 0.2f;
constexpr float kPopSettleTime = 0.15f;
constexpr float kStandbyScaleX = 0.95f;
constexpr float kStandbyScaleY = 1.05f;
constexpr float kStandbySquashTime = 1.35f;
constexpr float kStandbyBackTime = 1.0f;
} // namespace

// For scale 2 the node swells to about 2.2 in 0.2 seconds and returns to 2 in another 0.2.
engine::ActionInterval* QLActionCommon::scaleUp(float scale) {
    return engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleTo::create(kScaleUpStep, scale * kOvershoot)),
        engine::EaseSineIn::create(engine::ScaleTo::create(kScaleUpStep, scale)),
    });
}

engine::ActionInterval* QLActionCommon::popUp(float scale) {
    return engine::Sequence::create({
        engine::ScaleTo::create(kPopSwellTime, scale * kOvershoot),
        engine::ScaleTo::create(kPopSettleTime, scale * kUndershoot),
        engine::ScaleTo::create(kPopSettleTime, scale),
    });
}

// Rests at scale 1, so a node normally shown at another scale would be drawn to 1.
engine::ActionInterval* QLActionCommon::buttonStandby() {
    engine::ActionInterval* breath = engine::Sequence::create({
        engine::ScaleTo::create(kStandbySquashTime, kStandbyScaleX, kStandbyScaleY),
        engine::ScaleTo::create(kStandbyBackTime, 1.0f, 1.0f),
    });
    // The easing bends the whole round of 2.35 seconds as one curve, not each step by itself.
    return engine::RepeatForever::create(engine::EaseSineOut::create(breath));
}

} // namespace quillo2d
