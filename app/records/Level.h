#pragma once
// One level's record in the player data: its number, the score of its last win and, fetched on
// first use, its deal configuration. The configuration comes from a loader hook that the
// application shell's configuration loader installs; until then a record has none.
#include <functional>

#include "engine/base/Ref.h"
#include "game/rules/LevelCfg.h"

class Level : public engine::Ref {
public:
    // Answers the level's configuration (not retained for the caller), or null.
    typedef std::function<LevelCfg*(int level)> LevelCfgLoader;
    static void setLevelCfgLoader(LevelCfgLoader loader);

    explicit Level(int level);
    // A null configuration gives level 1, loaded on demand like any other.
    explicit Level(LevelCfg* cfg);
    ~Level() override;

    int getLevelID() const { return m_levelID; }
    int getScore() const { return m_score; }
    // Any value is stored, a lower one too.
    void setScore(int score) { m_score = score; }
    bool isPassed() const { return m_score > 0; }
    LevelCfg* getLevelCfg();

private:
    static LevelCfgLoader& loader();

    int m_levelID = 1;
    int m_score = 0;
    LevelCfg* m_levelCfg = nullptr;
};
