/*
 * Tests how the level store counts, looks up, caches, saves and creates levels kept as one JSON
 * file each. Shipped levels lie in a scratch folder on the engine's search path, edited ones in
 * EditLevels under a fresh writable folder. The store is a singleton that remembers what it has
 * counted and loaded, so it is destroyed around each test, and a test lays out its first files
 * before asking for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "support/ScratchFolder.h"
#include "tools/editors/EditLevelsManager.h"

namespace {

// Compact JSON of a level in either member order (the dictionary's own order).
bool isLevelJson(const std::string& text, int id, const std::string& ids) {
    // For id 4 and ids "[]" this accepts {"id":4,"cardIDs":[]} and {"cardIDs":[],"id":4}, without
    // any spaces.
    std::string idPart = "\"id\":" + std::to_string(id), listPart = "\"cardIDs\":" + ids;
    return text == "{" + idPart + "," + listPart + "}" || text == "{" + listPart + "," + idPart + "}";
}

std::string levelJson(int id) { return "{\"id\":" + std::to_string(id) + ",\"cardIDs\":[]}"; }

// A shipped folder and a fresh writable folder, and a store that counts them afresh.
class EditLevelStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_writable = testsupport::useFreshWritablePath();
        engine::FileUtils::getInstance()->addSearchPath(m_shipped.path(), true);
        // Drops a store left from before, along with its count and cached levels, now that the
        // folders have changed.
        EditLevelsManager::destroyInstance();
    }
    void TearDown() override { EditLevelsManager::destroyInstance(); }

    void ship(int level, const std::string& json) { m_shipped.write("ConfigDev/Levels/Level_" + std::to_string(level) + ".json", json); }
    void edit(int level, const std::string& json) {
        testsupport::writeFile(m_writable + "EditLevels/Level_" + std::to_string(level) + ".json", json);
    }
    std::string edited(int level) const {
        return testsupport::readFile(m_writable + "EditLevels/Level_" + std::to_string(level) + ".json");
    }

    testsupport::ScratchFolder m_shipped{"shipped"};
    std::string m_writable;
};

TEST_F(EditLevelStore, CountsLevelsByThirtiesThenOneByOne) {
    // The level lists stay empty here and are filled below. The expected count is the unbroken run
    // from level 1: with 1-30 and 32 the gap at 31 stops it at 30, and without level 1 it is 0
    // although 2 to 29 exist.
    struct Case { const char* name; std::vector<int> shipped, edited; int count; } cases[] = {
        {"1-45", {}, {}, 45},      {"1-30 and 32", {}, {}, 30}, {"1-29", {}, {}, 29},
        {"1-60", {}, {}, 60},      {"no level 1", {}, {}, 0},   {"mixed", {}, {}, 31},
    };
    auto range = [](int from, int to) {
        std::vector<int> levels;
        for (int i = from; i <= to; ++i) levels.push_back(i);
        return levels;
    };
    cases[0].shipped = range(1, 45);
    cases[1].shipped = range(1, 30);
    cases[1].shipped.push_back(32);
    cases[2].shipped = range(1, 29);
    cases[3].shipped = range(1, 60);
    cases[4].shipped = range(2, 29);
    // Edited-only and shipped-only files both count.
    cases[5].shipped = range(1, 15);
    // Fifteen shipped and sixteen edited levels make 31, so the run passes from one folder to the
    // other and also goes one beyond thirty.
    cases[5].edited = range(16, 31);
    for (const Case& c : cases) {
        // Each case gets its own pair of folders, so that no level of the case before can lengthen
        // the run.
        testsupport::ScratchFolder shipped("shipped");
        std::string writable = testsupport::useFreshWritablePath();
        engine::FileUtils::getInstance()->addSearchPath(shipped.path(), true);
        for (int level : c.shipped) shipped.write("ConfigDev/Levels/Level_" + std::to_string(level) + ".json", levelJson(level));
        for (int level : c.edited) testsupport::writeFile(writable + "EditLevels/Level_" + std::to_string(level) + ".json", levelJson(level));
        // Destroyed once the files are in place, so that the next call counts these and not the
        // previous case's.
        EditLevelsManager::destroyInstance();
        EXPECT_EQ(EditLevelsManager::sharedInstance()->totalCount(), c.count) << c.name;
    }
}

TEST_F(EditLevelStore, LooksUpTheEditedFileThenTheShippedOneAndCaches) {
    // The edited file has two cards and the shipped one none, so the size tells which was read.
    edit(1, "{\"id\":1,\"cardIDs\":[5,6]}");
    ship(1, levelJson(1));
    // Cut off in the middle, so it cannot be parsed, and the lookup must fall back to the shipped
    // file with its one card.
    edit(2, "{\"id\":2,\"cardIDs\":[");
    ship(2, "{\"id\":2,\"cardIDs\":[7]}");
    // The id inside disagrees with the file name on purpose: the number asked for, 13, must win
    // over the 12 in the file.
    ship(13, "{\"id\":12,\"cardIDs\":[]}");
    EditLevelsManager* store = EditLevelsManager::sharedInstance();

    EditLevelCfg* first = store->getLevelCfg(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getIsLoadFromBundle());
    EXPECT_EQ(first->getCardIDs()->size(), 2);
    // The same pointer again means the level came from the cache and was not loaded a second time.
    EXPECT_EQ(store->getLevelCfg(1), first);

    EditLevelCfg* broken = store->getLevelCfg(2);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->getIsLoadFromBundle());
    EXPECT_EQ(broken->getCardIDs()->size(), 1);

    EXPECT_EQ(store->getLevelCfg(13)->getLevelID(), 13);
    EXPECT_EQ(store->getLevelCfg(99), nullptr);
    // Nothing was cached for the missing level: a file that appears later is found.
    ship(99, levelJson(99));
    EXPECT_NE(store->getLevelCfg(99), nullptr);
}

TEST_F(EditLevelStore, SavesCompactJsonAndClearsTheShippedFlagOnlyOnSuccess) {
    ship(1, "{\"id\":1,\"cardIDs\":[3]}");
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    EditLevelCfg* cfg = store->getLevelCfg(1);
    ASSERT_TRUE(cfg->getIsLoadFromBundle());
    EXPECT_FALSE(store->saveLevelCfg(nullptr));
    EXPECT_TRUE(store->saveLevelCfg(cfg));
    EXPECT_FALSE(cfg->getIsLoadFromBundle());
    EXPECT_TRUE(isLevelJson(edited(1), 1, "[3]")) << edited(1);

    // A folder that cannot take the file: the write fails and the flag stays.
    cfg->setIsLoadFromBundle(true);
    std::string blocked = m_writable + "EditLevels/Level_1.json";
    engine::FileUtils::getInstance()->removeFile(blocked);
    // A folder now bears the file's own name, so the file cannot be opened for writing.
    engine::FileUtils::getInstance()->createDirectory(blocked + "/");
    EXPECT_FALSE(store->saveLevelCfg(cfg));
    EXPECT_TRUE(cfg->getIsLoadFromBundle());
}

TEST_F(EditLevelStore, ANewLevelIsNumberedAfterTheCountSavedAndCached) {
    for (int level = 1; level <= 3; ++level) ship(level, levelJson(level));
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    ASSERT_EQ(store->totalCount(), 3);
    EditLevelCfg* cfg = store->createNewLevelCfg();
    ASSERT_NE(cfg, nullptr);
    // Three levels were counted, so the new one is number 4.
    EXPECT_EQ(cfg->getLevelID(), 4);
    EXPECT_TRUE(cfg->getCardIDs()->empty());
    EXPECT_EQ(store->totalCount(), 4);
    EXPECT_TRUE(isLevelJson(edited(4), 4, "[]")) << edited(4);
    // The very object that was created comes back, not a copy read from the saved file.
    EXPECT_EQ(store->getLevelCfg(4), cfg);
}

} // namespace
