#pragma once
// One level's deal configuration: the level number and its card-id list. A list of 52 ids or
// more is dealt as it stands (28 tableau positions, 24 stock positions, then the pool); a
// shorter one asks for a generated deal. Stored as a dictionary under "id" and "cardIDs".
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {
class QLArray;
class QLDictionary;
} // namespace quillo2d

// The game's levels are numbered 1 to this.
constexpr int kGameTotalLevelNum = 1500;

class LevelCfg : public engine::Ref {
public:
    static const std::string kCfgKeyLevelID;
    static const std::string kCfgKeyCardIDs;

    explicit LevelCfg(int level);
    LevelCfg(int level, quillo2d::QLDictionary* cfg);
    ~LevelCfg() override;

    virtual void init(int level);
    // The level asked for wins over the dictionary's "id", with a warning when they differ.
    virtual void initWithCfgDic(int level, quillo2d::QLDictionary* cfg);
    // A new autoreleased dictionary sharing this configuration's own card-id list.
    virtual quillo2d::QLDictionary* createCfgDic() const;
    virtual int getLevelID() const;

    // The list itself, never null.
    quillo2d::QLArray* getCardIDs() const { return m_cardIDs; }
    // Replaces the entries with the numbers of the given list; null empties the list.
    void setCardIDs(quillo2d::QLArray* ids);

protected:
    int m_levelID = 0;
    quillo2d::QLArray* m_cardIDs = nullptr;
};
