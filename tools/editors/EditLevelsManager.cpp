/*
 * Resolves a level number to one shared configuration object by trying the cache, then the edited
 * file, then the shipped one. The shared instance counts the levels as it is created, and that
 * count decides the number a new level gets. Saving writes to the edited folder, so a changed
 * shipped level gains an edited file that wins on later reads. The cache owns a reference to what
 * it hands out; callers receive a plain pointer.
 */
#include "tools/editors/EditLevelsManager.h"

#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"

namespace {
constexpr int kCountProbeStep = 30;
const char* const kEditFolder = "EditLevels/";
const char* const kBundleFolder = "ConfigDev/Levels/";

EditLevelsManager* s_shared = nullptr;

std::string levelFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_%d.json", level);
    return name;
}

// Gives null both for a missing file and for one that yields no JSON object, so getLevelCfg can
// fall through to its next source in either case.
quillo2d::QLDictionary* readDictionary(const std::string& path) {
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    quillo2d::QLJsonObject* json = quillo2d::QLJson::parseFile(path);
    return json ? json->dictionaryValue() : nullptr;
}
} // namespace

EditLevelsManager* EditLevelsManager::sharedInstance() {
    if (!s_shared) {
        s_shared = new EditLevelsManager();
        s_shared->checkTotalLevelCount();
    }
    return s_shared;
}

void EditLevelsManager::destroyInstance() { engine::safeRelease(s_shared); }

EditLevelsManager::EditLevelsManager() { m_cache.max_load_factor(1.0f); }

EditLevelsManager::~EditLevelsManager() {
    for (auto& entry : m_cache) entry.second->release();
}

std::string EditLevelsManager::editFolder() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kEditFolder;
}

std::string EditLevelsManager::getEditLevelCfgFile(int level) const {
    std::string folder = editFolder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Only this path, used for saving, creates the folder; the lookups build the name themselves
    // and leave the disk untouched.
    if (!files->isDirectoryExist(folder) && !files->createDirectory(folder))
        engine::log("Error: cannot create the edited-level folder %s", folder.c_str());
    return folder + levelFileName(level);
}

std::string EditLevelsManager::getBundleLevelCfgFile(int level) const {
    return std::string(kBundleFolder) + levelFileName(level);
}

bool EditLevelsManager::isLevelPresent(int level) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->isFileExist(editFolder() + levelFileName(level)) || files->isFileExist(getBundleLevelCfgFile(level));
}

// Levels are taken to be numbered without gaps: probing by thirties first keeps the count of a
// long game to a few dozen file tests.
void EditLevelsManager::checkTotalLevelCount() {
    int lastStep = 0;
    while (isLevelPresent(lastStep + kCountProbeStep)) lastStep += kCountProbeStep;
    // With 95 levels the probes at 30, 60 and 90 succeed and 120 fails, then single steps from 91
    // stop at 95.
    int last = lastStep;
    while (isLevelPresent(last + 1)) ++last;
    m_totalCount = last;
}

EditLevelCfg* EditLevelsManager::getLevelCfg(int level) {
    auto cached = m_cache.find(level);
    // The cached object comes back as it is, unsaved changes included, and the files are not read
    // again.
    if (cached != m_cache.end()) return cached->second;

    EditLevelCfg* cfg = nullptr;
    if (quillo2d::QLDictionary* edited = readDictionary(editFolder() + levelFileName(level))) {
        cfg = engine::newAutoreleased<EditLevelCfg>(level, edited);
    } else if (quillo2d::QLDictionary* shipped = readDictionary(getBundleLevelCfgFile(level))) {
        cfg = engine::newAutoreleased<EditLevelCfg>(level, shipped);
        if (cfg) cfg->setIsLoadFromBundle(true);
    }
    if (!cfg) return nullptr;
    // The number in the file name wins over the one stored inside; otherwise a later save would go
    // to another level's file.
    if (cfg->getLevelID() != level) cfg->setLevelID(level);
    cfg->retain();
    m_cache[level] = cfg;
    return cfg;
}

bool EditLevelsManager::saveLevelCfg(EditLevelCfg* cfg) {
    if (!cfg) return false;
    std::string path = getEditLevelCfgFile(cfg->getLevelID());
    if (!quillo2d::QLJson::writeFile(cfg->createCfgDic(), path)) {
        engine::log("Error: cannot save the edited level to %s", path.c_str());
        return false;
    }
    cfg->setIsLoadFromBundle(false);
    return true;
}

EditLevelCfg* EditLevelsManager::createNewLevelCfg() {
    int level = m_totalCount + 1;
    EditLevelCfg* cfg = engine::newAutoreleased<EditLevelCfg>(level);
    if (!cfg) return nullptr;
    auto old = m_cache.find(level);
    // getLevelCfg accepts numbers beyond the count, so this slot may be taken; its reference is
    // dropped before the pointer is overwritten.
    if (old != m_cache.end()) old->second->release();
    cfg->retain();
    m_cache[level] = cfg;
    saveLevelCfg(cfg);
    ++m_totalCount;
    return cfg;
}
