#pragma once
// The bones of an armature or skeleton: one sprite per bone, added to the owning node in bone
// order (the first at the back), and the pose each shows. Posing a bone changes its sprite's
// frame only when the image name changes, so a frame costs no look-ups while images hold.
#include <functional>
#include <string>
#include <vector>

#include "engine/effects/MovementData.h"

namespace engine {

class Node;
class Sprite;
class SpriteFrame;

class BoneSprites {
public:
    // Finds the frame an image name stands for; null hides the bone.
    using FrameResolver = std::function<SpriteFrame*(const std::string& image)>;

    BoneSprites() = default;
    BoneSprites(const BoneSprites&) = delete;
    BoneSprites& operator=(const BoneSprites&) = delete;
    ~BoneSprites();

    // False when a sprite cannot be made. Every bone starts hidden.
    bool build(Node* owner, const std::vector<std::string>& bones, const FrameResolver& resolver);

    // Poses the bones the movement moves, at time t; with a blend, each moves from its from
    // pose toward the movement's by the fraction (0..1). Bones it does not move keep their pose.
    void apply(const MovementData& movement, float t, const std::vector<BonePose>* from = nullptr,
               float fraction = 1.0f);

    size_t size() const { return m_sprites.size(); }
    Sprite* find(const std::string& bone) const;
    const std::vector<BonePose>& poses() const { return m_poses; }

private:
    void show(size_t index, const BonePose& pose);

    std::vector<std::string> m_names;
    std::vector<Sprite*> m_sprites; // retained, and children of the owner
    std::vector<BonePose> m_poses;
    // The image each bone was last asked to show, and whether it resolved: an image that does not
    // resolve is looked up (and logged) once, not every frame.
    std::vector<std::string> m_shownImages;
    std::vector<bool> m_hasFrame;
    FrameResolver m_resolver;
};

} // namespace engine
