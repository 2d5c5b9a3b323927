#pragma once
// The store of hand-laid deals: one JSON file per level under "EditLevels/" in the writable
// folder, beside the shipped deals under "ConfigDev/Levels/". It counts the levels once, caches
// what it has read, and hands the editor and the level list one configuration object per level.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "tools/editors/EditLevelCfg.h"

class EditLevelsManager : public engine::Ref {
public:
    static EditLevelsManager* sharedInstance();
    // Forgets the store, so the next use counts again (tests start over with other files).
    static void destroyInstance();
    ~EditLevelsManager() override;

    void checkTotalLevelCount();
    int totalCount() const { return m_totalCount; }

    // Creates "EditLevels/" under the writable folder when it is missing.
    std::string getEditLevelCfgFile(int level) const;
    std::string getBundleLevelCfgFile(int level) const;

    // Null when neither file yields a configuration; nothing is cached then.
    EditLevelCfg* getLevelCfg(int level);
    // True when the file was written; only then the configuration stops counting as shipped.
    bool saveLevelCfg(EditLevelCfg* cfg);
    EditLevelCfg* createNewLevelCfg();

private:
    EditLevelsManager();
    bool isLevelPresent(int level) const;
    std::string editFolder() const;

    int32_t m_totalCount = 0;
    std::unordered_map<int, EditLevelCfg*> m_cache; // each retained
};
