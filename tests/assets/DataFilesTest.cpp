// The generated folder against the expected list: every data file where the game looks for it,
// none of the files the game itself writes, each table with exactly its keys, and each effect
// with its movements, lengths and loop flags.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/AssetsFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"

namespace {

// Loads the expected list afresh for each test. No definition folder is searched first, so the
// tests that care about definitions put the folder in the path themselves.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources("");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can index
        // m_expected without checking that it was read.
        ASSERT_TRUE(assetstest::readJson(assetstest::assetsSourceDir() + "expected/data.json", &m_expected));
    }
    rapidjson::Document m_expected;
    engine::AutoreleasePool m_pool;
};

TEST_F(DataFiles, EveryExpectedFileIsInItsFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = assetstest::resourcesDir();
    for (const auto& name : m_expected["rootFiles"].GetArray()) {
        EXPECT_TRUE(files->isFileExist(root + name.GetString())) << name.GetString();
    }
    // The full path is built for each definition, so a file present in 1080P can't stand in for
    // one that 480P lacks.
    for (const char* definition : {"480P/", "720P/", "1080P/"}) {
        for (const auto& name : m_expected["definitionFiles"].GetArray()) {
            EXPECT_TRUE(files->isFileExist(root + definition + name.GetString())) << definition << name.GetString();
        }
    }
}

TEST_F(DataFiles, NoneOfTheFilesTheGameWritesIsThere) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const auto& name : m_expected["absentFiles"].GetArray()) {
        std::string path = assetstest::resourcesDir() + name.GetString();
        // The name must be free both as a file and as a folder.
        EXPECT_FALSE(files->isFileExist(path) || files->isDirectoryExist(path)) << name.GetString();
    }
}

TEST_F(DataFiles, EachTableHoldsExactlyItsKeys) {
    rapidjson::Document source;
    ASSERT_TRUE(assetstest::readJson(assetstest::assetsSourceDir() + "text/strings.json", &source));
    const rapidjson::Value& tables = m_expected["stringKeys"];
    // A member's name is the file to load and its value is the array of keys that file must hold.
    for (auto table = tables.MemberBegin(); table != tables.MemberEnd(); ++table) {
        std::vector<std::string> expected;
        for (const auto& key : table->value.GetArray()) expected.push_back(key.GetString());
        std::vector<std::string> written;
        for (const auto& entry : engine::FileUtils::getInstance()->getValueMapFromFile(table->name.GetString())) {
            written.push_back(entry.first);
        }
        // Only the loaded keys are sorted, so the arrays in data.json must already be in ascending
        // byte order: a list of "b", "a" fails against a table holding exactly those two.
        // Comparing whole vectors catches missing and extra keys alike.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, expected) << table->name.GetString();
    }
    // Guards the list itself: a table added to strings.json but not to data.json is never visited
    // by the loop, yet it upsets this count. Three tables and two plain ones need five lists.
    EXPECT_EQ(tables.MemberCount(), source["tables"].MemberCount() + source["plainOnly"].MemberCount());
}

TEST_F(DataFiles, EachArmatureHasItsMovements) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    const rapidjson::Value& files = m_expected["movements"];
    for (auto file = files.MemberBegin(); file != files.MemberEnd(); ++file) {
        // The file has to be added before its armatures can be looked up by name.
        ASSERT_TRUE(armatures->addArmatureFileInfo(file->name.GetString())) << file->name.GetString();
        for (auto armature = file->value.MemberBegin(); armature != file->value.MemberEnd(); ++armature) {
            auto data = armatures->getArmatureData(armature->name.GetString());
            ASSERT_NE(data, nullptr) << armature->name.GetString();
            // The count catches movements that are not in the list; the lookups below catch those
            // that are absent or differ.
            EXPECT_EQ(data->movements.size(), armature->value.MemberCount()) << armature->name.GetString();
            for (auto movement = armature->value.MemberBegin(); movement != armature->value.MemberEnd(); ++movement) {
                const engine::MovementData* found = data->getMovement(movement->name.GetString());
                ASSERT_NE(found, nullptr) << movement->name.GetString();
                // The tolerance absorbs the rounding between the stored length and the double read
                // from JSON.
                EXPECT_NEAR(found->length, movement->value["length"].GetDouble(), 1e-4) << movement->name.GetString();
                EXPECT_EQ(found->loop, movement->value["loop"].GetBool()) << movement->name.GetString();
            }
        }
    }
    // The armature data and sprite frames are shared by the whole process, so they are dropped
    // here rather than left for later tests.
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

} // namespace
