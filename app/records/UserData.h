#pragma once
// The player's progress, saved in "userdata.bin": the newest unlocked level, the coins, the
// props, the rewarded videos and the statistics. Beside it, one record per level in per-level
// files of 100 levels each, read on demand and written after a win.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/records/AchievementData.h"
#include "app/records/FileConfig.h"
#include "app/records/Level.h"
#include "app/records/PropData.h"
#include "app/records/VideoData.h"
#include "engine/base/Map.h"

constexpr int kGameLevelNumPerUserFile = 100;

class UserData : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyUnlockedLevelID;  // "a"
    static const std::string kCoderKeyCoins;            // "b"
    static const std::string kCoderKeyVideoData;        // "c", only when not empty
    static const std::string kCoderKeyPropData;         // "d", only when not empty
    static const std::string kCoderKeyAchievementData;  // "e", only when not empty

    // Where the unlocked level is reported (the analytics bridge installs it); unset, nothing is
    // reported.
    typedef std::function<void(int level)> UserLevelReporter;
    static void setUserLevelReporter(UserLevelReporter reporter);

    static UserData* create();
    UserData();
    ~UserData() override;

    virtual int getUnlockedLevelID() const { return m_unlockedLevelID; }
    virtual VideoData* getVideoData() const { return m_videoData; }
    virtual PropData* getPropData() const { return m_propData; }
    virtual AchievementData* getAchievementData() const { return m_achievementData; }

    int getTotalLevelNum() const { return kGameTotalLevelNum; }
    // Unlocks the next level once the newest one is passed, then reports the unlocked level.
    void checkUnlockLevel();
    // Every level unlocked (a developer tool's action).
    void setUnlockLevel();
    void umengSetUserLevel();

    // Never null: the stored record, or a fresh one with score 0. Each per-level file is tried
    // once per run (then its backup); every caller of a level shares one record.
    Level* getLevel(int level);
    static int getLevelFileID(int level);
    // Writes the file with the records up to the unlocked level. False when the write failed.
    bool saveLevel(int level);
    bool saveLevelFile(int n);
    bool saveAllLevels();
    // Where per-level file n was read from; Defaults also for a file not tried yet.
    RecordSource getLevelFileSource(int n) const;

    int getCoins() const { return m_coins; }
    // Signed, with no bound and no save.
    void updateCoins(int delta);

    void setWinLevelID(int level) { m_winLevelID = level; }
    int getWinLevelID() const { return m_winLevelID; }
    void setUnLockedLevelIDRecord(int level) { m_unLockedLevelIDRecord = level; }
    int getUnLockedLevelIDRecord() const { return m_unLockedLevelIDRecord; }
    void setMaxLevelPassRecord(bool replay) { m_maxLevelPassRecord = replay; }
    bool getMaxLevelPassRecord() const { return m_maxLevelPassRecord; }

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // A child record missing from the file is reset to zeros: a saved player whose props ran
    // out reads none, while a new player (no file) keeps the new-player stock.
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    static UserLevelReporter& reporter();
    void loadLevelFile(int n);

    engine::Map<int, Level*> m_levels;
    std::set<int> m_loadedLevelFiles;
    std::map<int, RecordSource> m_levelFileSources;
    int m_unlockedLevelID = 1;
    VideoData* m_videoData = nullptr;
    PropData* m_propData = nullptr;
    AchievementData* m_achievementData = nullptr;
    int m_winLevelID = 0;
    int m_unLockedLevelIDRecord = 0;
    bool m_maxLevelPassRecord = false;
    int m_coins = 0;
};
