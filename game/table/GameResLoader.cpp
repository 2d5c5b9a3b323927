/*
 * Loads and drops the pictures, sprite sheets and animation data of the game screen, in a common
 * part and a part for the level. loadResources is the entry that picks what to do by comparing the
 * new configuration with the one held in m_levelCfg. Common data is loaded with the first
 * configuration and stays through level changes until unloadResources.
 */
#include "game/table/GameResLoader.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "app/records/LevelCfg.h"

namespace {

// Loading and unloading share these names, so what is removed matches what was added.
const char* const kGameSheet = "GameLayer/Plist/GameLayer.plist";
const char* const kGameSheetTexture = "GameLayer/Plist/GameLayer.pvr.ccz";
const char* const kCollectSheet = "GameLayer/Animations/CollectCardEffect/CollectCardEffect0.plist";
const char* const kCollectSheetTexture = "GameLayer/Animations/CollectCardEffect/CollectCardEffect0.png";
const char* const kMagicSheet = "GameLayer/Animations/MagicEffect/MagicEffect0.plist";
const char* const kMagicSheetTexture = "GameLayer/Animations/MagicEffect/MagicEffect0.png";

} // namespace

GameResLoader* GameResLoader::sharedInstance() {
    static GameResLoader* instance = new GameResLoader();
    return instance;
}

GameResLoader::GameResLoader() {
    // The loader is retained to outlive this call; the destructor gives that reference back, after
    // unloadResources has used the loader for the last time.
    m_animationLoader = AnimationLoader::create();
    if (m_animationLoader) m_animationLoader->retain();
}

GameResLoader::~GameResLoader() {
    unloadResources();
    engine::safeRelease(m_animationLoader);
}

AnimationLoader* GameResLoader::animationLoader() { return sharedInstance()->m_animationLoader; }

std::string GameResLoader::gameBGTextureFile() { return "GameLayer/Webp/BG.webp"; }

void GameResLoader::loadResources(LevelCfg* cfg) {
    // Also covers null when nothing is loaded, so a repeated unload request ends here.
    if (cfg == m_levelCfg) return;
    if (!cfg) {
        unloadResources();
        return;
    }
    if (!m_levelCfg) {
        engine::assignRetained(m_levelCfg, cfg);
        loadCommonResources();
        loadLevelResources(cfg);
        return;
    }
    // A different object for the same level keeps the loaded data. Going from level 5 to level 6
    // swaps the level part and leaves the common part alone.
    if (m_levelCfg->getLevelID() != cfg->getLevelID()) {
        unloadLevelResources();
        loadLevelResources(cfg);
    }
    // Must follow the comparison above, which still reads the old configuration.
    engine::assignRetained(m_levelCfg, cfg);
}

// Level data goes before the common data, the reverse of loading.
void GameResLoader::unloadResources() {
    unloadLevelResources();
    unloadCommonResources();
    engine::safeRelease(m_levelCfg);
}

void GameResLoader::loadCommonResources() {
    engine::TextureCache::getInstance()->addImage(gameBGTextureFile());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kGameSheet, kGameSheetTexture);
    frames->addSpriteFramesWithFile(kCollectSheet, kCollectSheetTexture);
    frames->addSpriteFramesWithFile(kMagicSheet, kMagicSheetTexture);
    if (m_animationLoader) m_animationLoader->loadCommonResources();
}

// The background picture stays: the next game screen shows it while it builds.
void GameResLoader::unloadCommonResources() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Each sheet goes in two steps: its frames by the plist name, then its texture by the picture
    // name.
    frames->removeSpriteFramesFromFile(kGameSheet);
    textures->removeTextureForKey(kGameSheetTexture);
    frames->removeSpriteFramesFromFile(kCollectSheet);
    textures->removeTextureForKey(kCollectSheetTexture);
    frames->removeSpriteFramesFromFile(kMagicSheet);
    textures->removeTextureForKey(kMagicSheetTexture);
    if (m_animationLoader) m_animationLoader->unloadCommonResources();
}

void GameResLoader::loadLevelResources(LevelCfg* cfg) {
    if (m_animationLoader) m_animationLoader->loadLevelResources(cfg);
}

void GameResLoader::unloadLevelResources() {
    if (m_animationLoader) m_animationLoader->unloadLevelResources();
}
