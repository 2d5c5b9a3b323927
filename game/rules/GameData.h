#pragma once
// One game of one level as the game screen plays it: the level record, the table dealt from its
// configuration, and the counters, whose limits (score never below 0, clock stopping at 59:59)
// are kept here.
#include "game/rules/GameTopData.h"
#include "game/rules/TableData.h"

class Level;
class LevelCfg;

class GameData : public engine::Ref {
public:
    // Null for a null record.
    static GameData* create(Level* level);
    // A new record of the level's own, not the player's stored one.
    static GameData* create(int level);
    // A new record around the configuration; null gives level 1, which loads its own.
    static GameData* create(LevelCfg* cfg);
    ~GameData() override;

    void initData();

    int getLevelID() const;
    Level* getLevel() const { return m_level; }
    LevelCfg* getLevelCfg() const;
    TableData* getTable() const { return m_table; }
    GameTopData* getGametop() const { return m_gametop; }

    int updateScore(int delta);
    int updateTime();
    int addMoves();
    int deleteMoves();
    void backToOriginData();

private:
    explicit GameData(Level* level);

    Level* m_level = nullptr;
    TableData* m_table = nullptr;
    GameTopData* m_gametop = nullptr;
};
