#include "engine/effects/Armature.h"

#include "engine/base/AssetRecord.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/Texture2D.h"

namespace engine {

namespace {

// A sprite-frame name first; otherwise a picture file, shown whole.
SpriteFrame* resolveArmatureImage(const std::string& image) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(image);
    if (frame) {
        AssetRecord::record(AssetKind::Frame, image, true);
        return frame;
    }
    // Not a frame: the picture lookup below records the name, found or not.
    Texture2D* texture = TextureCache::getInstance()->addImage(image);
    if (!texture) {
        log("Armature: no frame or picture named %s", image.c_str());
        return nullptr;
    }
    const Size size = texture->getContentSize();
    // Not put in the frame cache: the picture belongs to the texture cache, which effect
    // loaders empty on unload.
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

} // namespace

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

Armature::Armature() = default;

Armature::~Armature() { safeRelease(m_animation); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    m_data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!m_data) {
        log("Armature: no armature data named %s", name.c_str());
        return false;
    }
    setContentSize(m_data->size);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    if (!m_bones.build(this, m_data->bones, resolveArmatureImage)) return false;
    assignRetained(m_animation, ArmatureAnimation::create(this));
    return m_animation != nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // A movement-event callback may take the armature off the stage and drop its last owner.
    retain();
    m_animation->update(dt);
    release();
}

} // namespace engine
