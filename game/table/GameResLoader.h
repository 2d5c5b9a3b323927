#pragma once
// The game screen's common pictures, sheets and effect data, loaded when a game screen is built
// and kept while game screens of the same process follow each other. One instance for the
// process; it owns the game screen's animation loader.
#include <string>

#include "engine/base/Ref.h"
#include "game/table/AnimationLoader.h"

class GameResLoader : public engine::Ref {
public:
    // Created on first use with its animation loader, never destroyed.
    static GameResLoader* sharedInstance();
    static AnimationLoader* animationLoader();
    static std::string gameBGTextureFile();

    // Null unloads everything; the same configuration object does nothing.
    void loadResources(LevelCfg* cfg);
    void unloadResources();
    void loadCommonResources();
    void unloadCommonResources();
    void loadLevelResources(LevelCfg* cfg);
    void unloadLevelResources();

    LevelCfg* getLevelCfg() const { return m_levelCfg; }

private:
    GameResLoader();
    ~GameResLoader() override;

    LevelCfg* m_levelCfg = nullptr;               // retained
    AnimationLoader* m_animationLoader = nullptr; // owned
};
