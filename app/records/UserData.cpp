/*
 * Keeps the player's progress in two parts: a small record written through a coder, and level
 * records cached in m_levels and stored in numbered files. getLevel is the way in to a level
 * record: it looks in the cache, then loads the level's file once, then makes a fresh record.
 * Saving goes through getLevel too, so a file's old records are in memory before that file is
 * rewritten. The video, prop and achievement children are made in the constructor and live as long
 * as this object.
 */
#include "app/records/UserData.h"

#include <cmath>

#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/ui/QLFileHelper.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;

const std::string UserData::kCoderKeyUnlockedLevelID = "a";
const std::string UserData::kCoderKeyCoins = "b";
const std::string UserData::kCoderKeyVideoData = "c";
const std::string UserData::kCoderKeyPropData = "d";
const std::string UserData::kCoderKeyAchievementData = "e";

UserData::UserLevelReporter& UserData::reporter() {
    // A local static is built on first use, so a hook can be installed at any point of start-up.
    static UserLevelReporter hook;
    return hook;
}

void UserData::setUserLevelReporter(UserLevelReporter hook) { reporter() = std::move(hook); }

UserData* UserData::create() { return engine::newAutoreleased<UserData>(); }

// The coder methods use the three children without a null check, so they must exist from here on.
UserData::UserData() {
    engine::assignRetained(m_videoData, VideoData::create());
    engine::assignRetained(m_propData, PropData::create());
    engine::assignRetained(m_achievementData, AchievementData::create());
}

UserData::~UserData() {
    engine::safeRelease(m_videoData);
    engine::safeRelease(m_propData);
    engine::safeRelease(m_achievementData);
}

// Moves on by one level at most per call: with level 7 newest and passed, 8 becomes the newest,
// even if 8 has a passed record as well.
void UserData::checkUnlockLevel() {
    // Level numbers start at 1; a stored 0 or less is raised before it is used to look up a
    // record.
    if (m_unlockedLevelID <= 0) m_unlockedLevelID = 1;
    // At the last level there is nothing left to unlock, and this return also skips the report.
    if (m_unlockedLevelID >= getTotalLevelNum()) return;
    if (getLevel(m_unlockedLevelID)->isPassed()) ++m_unlockedLevelID;
    umengSetUserLevel();
}

// Changes only the number in memory; it neither saves nor reports.
void UserData::setUnlockLevel() { m_unlockedLevelID = getTotalLevelNum(); }

void UserData::umengSetUserLevel() {
    if (reporter()) reporter()(m_unlockedLevelID);
}

// Rounds up, so levels 1 to 100 give file 1 and level 101 gives file 2 (1.01 rounded up).
int UserData::getLevelFileID(int level) {
    return static_cast<int>(std::ceil(static_cast<float>(level) / static_cast<float>(kGameLevelNumPerUserFile)));
}

// Uses find, not the index operator, so that asking about a file adds no entry for it.
RecordSource UserData::getLevelFileSource(int n) const {
    auto found = m_levelFileSources.find(n);
    return found == m_levelFileSources.end() ? RecordSource::Defaults : found->second;
}

void UserData::loadLevelFile(int n) {
    // Marked before the read: a file that cannot be read is not tried again this run.
    m_loadedLevelFiles.insert(n);
    const std::string mainPath = FileConfig::getUserLevelsFilePath(n);
    RecordSource source = RecordSource::MainFile;
    bool ok = false;
    QLArray* levels = quillo2d::QLKeyedArchiver::unarchiveArrayWithFile(mainPath, kGameEncryptKey, &ok);
    // Both checks matter: the read has to report success and also hand back an array before the
    // main file counts as the source.
    if (!ok || !levels) {
        source = RecordSource::Backup;
        levels = quillo2d::QLKeyedArchiver::unarchiveArrayWithFile(FileConfig::getUserLevelsFilePathForBackup(n),
                                                                   kGameEncryptKey, &ok);
        if (ok && levels) engine::log("UserData: %s could not be read, using its backup", mainPath.c_str());
    }
    if (!ok || !levels) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // With neither file on disk there is simply nothing saved yet, so only files that exist
        // but cannot be read are logged.
        if (files->isFileExist(mainPath) || files->isFileExist(FileConfig::getUserLevelsFilePathForBackup(n)))
            engine::log("UserData: neither %s nor its backup could be read, using defaults", mainPath.c_str());
        return;
    }
    // An empty list leaves the source at Defaults and returns before the copy below, so it never
    // replaces a backup that may hold records.
    if (levels->empty()) return;
    m_levelFileSources[n] = source;
    // The backup is refreshed only from a main file that has just been read. Copying at save time,
    // or after falling back, could put an unreadable file over the last good copy.
    if (source == RecordSource::MainFile &&
        !quillo2d::QLFileHelper::copyFile(mainPath, FileConfig::getUserLevelsFilePathForBackup(n))) {
        engine::log("UserData: could not refresh the backup of %s", mainPath.c_str());
    }
    for (engine::Ref* element : *levels) {
        auto* dic = engine::refCast<QLDictionary>(element);
        if (!dic) continue;
        // The cast picks the constructor that takes a LevelCfg pointer; the one taking a level
        // number is used in getLevel for fresh records.
        Level* record = new (std::nothrow) Level(static_cast<LevelCfg*>(nullptr));
        if (!record) continue;
        record->initWithDictionary(dic);
        // The key is the record's own level number, so this has to come after initWithDictionary.
        m_levels.insert(record->getLevelID(), record);
        // Gives up the reference from new; the map's own reference keeps the record alive.
        record->release();
    }
}

Level* UserData::getLevel(int level) {
    if (Level* cached = m_levels.at(level)) return cached;
    const int n = getLevelFileID(level);
    // A level absent from a file already tried goes straight to a fresh record, without reading
    // the disk again.
    if (m_loadedLevelFiles.count(n) == 0) {
        loadLevelFile(n);
        if (Level* loaded = m_levels.at(level)) return loaded;
    }
    Level* record = new (std::nothrow) Level(level);
    if (!record) return nullptr;
    m_levels.insert(level, record);
    record->release();
    return record;
}

bool UserData::saveLevel(int level) { return saveLevelFile(getLevelFileID(level)); }

// Writes one file's share of the levels, cut off at the newest unlocked one: with 130 unlocked,
// file 2 gets levels 101 to 130 rather than 101 to 200.
bool UserData::saveLevelFile(int n) {
    QLArray* levels = QLArray::create();
    const int last = std::min(n * kGameLevelNumPerUserFile, getTotalLevelNum());
    for (int i = (n - 1) * kGameLevelNumPerUserFile + 1; i <= last && i <= m_unlockedLevelID; ++i) {
        if (Level* record = getLevel(i)) levels->add(record->encodeWithDictionary());
    }
    // A file wholly beyond the unlocked level has nothing to store; that counts as success and
    // leaves the disk alone.
    if (levels->empty()) return true;
    const std::string path = FileConfig::getUserLevelsFilePath(n);
    if (!quillo2d::QLKeyedArchiver::archiveArrayToFile(levels, path, kGameEncryptKey)) {
        engine::log("UserData: could not write %s", path.c_str());
        return false;
    }
    return true;
}

bool UserData::saveAllLevels() {
    bool ok = true;
    // The save stands before "&& ok" so that the remaining files are still written after one has
    // failed.
    for (int n = 1; n <= getLevelFileID(m_unlockedLevelID); ++n) ok = saveLevelFile(n) && ok;
    return ok;
}

void UserData::updateCoins(int delta) { m_coins += delta; }

// An empty child is left out, which initWithCoder reads as a reset. The win level, the
// unlocked-level record and the replay mark are not written, so they last only for the run.
void UserData::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeIntForKey(m_unlockedLevelID, kCoderKeyUnlockedLevelID);
    coder->encodeIntForKey(m_coins, kCoderKeyCoins);
    if (!m_videoData->isEmpty()) coder->encodeObjectForKey(m_videoData, kCoderKeyVideoData);
    if (!m_propData->isEmpty()) coder->encodeObjectForKey(m_propData, kCoderKeyPropData);
    if (!m_achievementData->isEmpty()) coder->encodeObjectForKey(m_achievementData, kCoderKeyAchievementData);
}

void UserData::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    // Unlike the children, a missing number keeps its present value, so a fresh object stays at
    // level 1 and 0 coins.
    m_unlockedLevelID = coder->decodeIntForKey(kCoderKeyUnlockedLevelID, m_unlockedLevelID);
    m_coins = coder->decodeIntForKey(kCoderKeyCoins, m_coins);
    if (quillo2d::QLCoder* video = coder->decodeObjectForKey(kCoderKeyVideoData)) {
        m_videoData->initWithCoder(video);
    } else {
        m_videoData->reset();
    }
    if (quillo2d::QLCoder* props = coder->decodeObjectForKey(kCoderKeyPropData)) {
        m_propData->initWithCoder(props);
    } else {
        m_propData->reset();
    }
    if (quillo2d::QLCoder* stats = coder->decodeObjectForKey(kCoderKeyAchievementData)) {
        m_achievementData->initWithCoder(stats);
    } else {
        m_achievementData->reset();
    }
}
