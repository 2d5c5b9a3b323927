#pragma once
// One level's record in the player data: its number, the score of its last win and, fetched on
// first use, its deal configuration. The configuration comes from a loader hook that the
// application shell's configuration loader installs; until then a record has none.
#include <functional>
#include <string>

#include "framework/core/QLCoding.h"
#include "app/records/LevelCfg.h"

namespace quillo2d {
class QLDictionary;
}

class Level : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyLevelID; // "1"
    static const std::string kCoderKeyScore;   // "2", stored only when not 0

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

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // Keys the coder lacks keep the held values.
    void initWithCoder(quillo2d::QLCoder* coder) override;
    // The same two keys as integer numbers in a plain dictionary (autoreleased).
    virtual quillo2d::QLDictionary* encodeWithDictionary();
    // A missing id keeps the held one; a missing score reads as 0.
    virtual void initWithDictionary(quillo2d::QLDictionary* dictionary);

private:
    static LevelCfgLoader& loader();

    int m_levelID = 1;
    int m_score = 0;
    LevelCfg* m_levelCfg = nullptr;
};
