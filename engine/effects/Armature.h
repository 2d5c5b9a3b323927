#pragma once
// A skeletal armature on the stage: one sprite per bone of its data, posed every frame by its
// animation. Created by name from what the armature data manager has loaded (see its header for
// the file format); the bones draw through the renderer as ordinary sprites. The content size is
// the one the data names, so the anchor places the effect as a box.
#include <memory>
#include <string>

#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/BoneSprites.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class Armature : public Node {
public:
    // Null (with a log line) when no loaded armature has the name.
    static Armature* create(const std::string& name);
    Armature();
    ~Armature() override;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return m_animation; }
    const std::string& getArmatureName() const { return m_data->name; }
    const ArmatureData* getArmatureData() const { return m_data.get(); }
    // The bone's sprite, or null.
    Sprite* getBone(const std::string& boneName) const { return m_bones.find(boneName); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The animation poses the bones through these.
    BoneSprites& getBoneSprites() { return m_bones; }

private:
    std::shared_ptr<const ArmatureData> m_data;
    ArmatureAnimation* m_animation = nullptr; // retained
    BoneSprites m_bones;
};

} // namespace engine
