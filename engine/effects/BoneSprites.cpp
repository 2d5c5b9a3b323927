/*
 * Turns a movement and a time into visible sprites. Names, sprites, poses and image states are
 * parallel vectors filled by build and sharing one index per bone. After that, apply works out
 * each moved bone's pose, and show stores it and passes it to the sprite.
 */
#include "engine/effects/BoneSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kMaxOpacity = 255.0f;

} // namespace

BoneSprites::~BoneSprites() {
    for (Sprite*& sprite : m_sprites) safeRelease(sprite);
}

bool BoneSprites::build(Node* owner, const std::vector<std::string>& bones, const FrameResolver& resolver) {
    m_resolver = resolver;
    for (size_t i = 0; i < bones.size(); ++i) {
        Sprite* sprite = Sprite::create();
        if (!sprite) return false;
        // This is the reference the destructor releases, separate from the sprite's place among
        // the owner's children.
        sprite->retain();
        sprite->setName(bones[i]);
        sprite->setVisible(false);
        owner->addChild(sprite, static_cast<int>(i));
        m_names.push_back(bones[i]);
        m_sprites.push_back(sprite);
        BonePose hidden;
        m_poses.push_back(hidden);
        // An empty shown image matches an empty pose image, so a bone without a picture stays
        // hidden and needs no look-up.
        m_shownImages.emplace_back();
        m_hasFrame.push_back(false);
    }
    return true;
}

void BoneSprites::apply(const MovementData& movement, float t, const std::vector<BonePose>* from, float fraction) {
    for (size_t i = 0; i < m_names.size(); ++i) {
        const BoneTimeline* timeline = movement.timelineFor(m_names[i]);
        if (!timeline) continue;
        BonePose pose = timeline->poseAt(t);
        if (from && i < from->size() && fraction < 1.0f) {
            BonePose blended = BonePose::blend((*from)[i], pose, fraction);
            // Pictures do not blend: the movement's image shows from the first blended frame.
            blended.image = pose.image;
            pose = blended;
        }
        show(i, pose);
    }
}

Sprite* BoneSprites::find(const std::string& bone) const {
    auto found = std::find(m_names.begin(), m_names.end(), bone);
    return found == m_names.end() ? nullptr : m_sprites[found - m_names.begin()];
}

void BoneSprites::show(size_t index, const BonePose& pose) {
    Sprite* sprite = m_sprites[index];
    // Stored even in mid-blend, so a movement started then blends from what is on the stage.
    m_poses[index] = pose;
    if (pose.image != m_shownImages[index]) {
        SpriteFrame* frame = pose.image.empty() || !m_resolver ? nullptr : m_resolver(pose.image);
        // Without a frame the sprite keeps its old one, and the visibility set below hides it.
        if (frame) sprite->setSpriteFrame(frame);
        m_shownImages[index] = pose.image;
        m_hasFrame[index] = frame != nullptr;
    }
    sprite->setVisible(m_hasFrame[index]);
    sprite->setPosition(pose.position);
    sprite->setScale(pose.scaleX, pose.scaleY);
    sprite->setRotation(pose.rotation);
    // Clamping comes before rounding so the result fits a byte: 300 becomes 255 and 127.5 becomes
    // 128.
    sprite->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, kMaxOpacity))));
}

} // namespace engine
