/*
 * Checks the name against the frame cache before building from it, and falls back to an empty
 * sprite when either step fails.
 */
#include "game/table/SpriteUtil.h"

#include "engine/media/SpriteFrameCache.h"

engine::Sprite* SpriteUtil::createWithSpriteFrameName(const std::string& name) {
    if (!name.empty() && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    }
    return engine::Sprite::create();
}
