/*
 * Wraps the engine's shared armature manager and texture cache: add and remove handle the data
 * files, while play starts a movement and can have the armature removed at its end.
 */
#include "game/table/ArmatureFiles.h"

#include "engine/effects/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"

namespace armaturefiles {

bool add(const std::string& json) {
    return !json.empty() && engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(json);
}

void remove(const std::string& json, const std::vector<std::string>& textures) {
    if (!json.empty()) engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(json);
    for (const std::string& texture : textures) engine::TextureCache::getInstance()->removeTextureForKey(texture);
}

void play(engine::Armature* armature, const std::string& movement, bool removeWhenDone, bool loop) {
    if (!armature || movement.empty()) return;
    // Set before play, so that the handler is in place when the movement starts.
    if (removeWhenDone) armature->getAnimation()->setMovementEventCallFunc(&removeWhenComplete);
    armature->getAnimation()->play(movement, engine::ArmatureAnimation::kDefaultBlendTime, loop ? 1 : 0);
}

void removeWhenComplete(engine::Armature* armature, engine::MovementEventType type, const std::string&) {
    // Other movement events, such as the start, leave the armature in place.
    if (armature && type == engine::COMPLETE) armature->removeFromParentAndCleanup(true);
}

} // namespace armaturefiles
