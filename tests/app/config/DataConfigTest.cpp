// The configuration loader over small fixture files written with the build's key: which file
// each level and page comes from, what one read caches, damaged and missing files, and the
// packers' round trip.
#include <gtest/gtest.h>

#include <string>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/config/MapPageCfg.h"
#include "app/records/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLPlistHelper.h"
#include "framework/core/QLRange.h"
#include "framework/core/QLString.h"
#include "support/ScratchFolder.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLNumber;
using quillo2d::QLString;

namespace {

QLArray* ids(std::initializer_list<int> values) {
    QLArray* array = QLArray::create();
    for (int value : values) array->add(QLNumber::create(value));
    return array;
}

// The two consecutive card ids let a test recognise which level it got. Without withId the member
// carries no "id", so the level's number can come only from its key in the pack; with it, a test
// can make the two disagree.
QLDictionary* levelDic(int firstId, bool withId = false, int id = 0) {
    QLDictionary* dic = QLDictionary::create();
    dic->setObjectForKey(ids({firstId, firstId + 1}), "cardIDs");
    if (withId) dic->setObjectForKey(QLNumber::create(id), "id");
    return dic;
}

// Gives each test its own resource folder and a new loader. The loader is a shared instance that
// caches what it reads, so without this one test's packs and pages would answer the next test's
// look-ups.
class DataConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::useFreshWritablePath(); }

    void SetUp() override {
        m_root.reset(new testsupport::ScratchFolder("config"));
        engine::FileUtils::getInstance()->setResourceRoot(m_root->path());
        // With no search paths set, files are looked for under the scratch root alone.
        engine::FileUtils::getInstance()->setSearchPaths({});
        for (const char* folder : {"Config/Levels", "ConfigDev/IAP"})
            ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(m_root->file(folder)));
        // Dropped after the root has changed, so the next sharedInstance() starts with empty
        // caches and reads from the new folder.
        DataConfig::destroyInstance();
    }
    void TearDown() override {
        DataConfig::destroyInstance();
        // Level records reach the loader through this static hook, so it is cleared along with the
        // instance it serves.
        Level::setLevelCfgLoader(nullptr);
        engine::AutoreleasePool::current().drain();
    }

    // A pack holding the given levels, each with card ids (level * 100, level * 100 + 1).
    void writePack(int pack, std::initializer_list<int> levels, const std::string& key = kGameEncryptKey) {
        // A different key produces a well-formed file that the loader cannot decipher, which is
        // how a test makes an unreadable pack.
        QLDictionary* dic = QLDictionary::create();
        for (int level : levels) dic->setObjectForKey(levelDic(level * 100), std::to_string(level));
        ASSERT_TRUE(quillo2d::QLKeyedArchiver::archiveDictionaryToFile(
            dic, m_root->file("Config/Levels/LevelPack" + std::to_string(pack) + ".bin"), key));
    }
    std::string file(const std::string& name) const { return m_root->file(name); }
    bool write(const std::string& name, const std::string& text) const { return m_root->write(name, text); }

    // The -1 marks a missing configuration and cannot be confused with the positive card ids the
    // fixtures use.
    static int firstId(LevelCfg* cfg) { return cfg ? QLArray::tryToGetIntValue(cfg->getCardIDs(), 0) : -1; }

    // As a member the pool exists before SetUp() runs, so autoreleased objects made anywhere in a
    // test have a pool to go to.
    engine::AutoreleasePool m_pool;
    std::unique_ptr<testsupport::ScratchFolder> m_root;
};

// A pack holds 50 levels, so the pack number is (level - 1) / 50 + 1: level 50 gives 49 / 50 + 1 =
// 1, level 51 gives 2 and level 1500 gives 30. The cases sit on these borders and then return to
// pack 1 with level 7.
TEST_F(DataConfigTest, EachLevelComesFromItsPackAndOneReadCachesThePack) {
    writePack(1, {1, 7, 33, 50});
    writePack(2, {51});
    writePack(30, {1451, 1500});
    DataConfig* config = DataConfig::sharedInstance();
    struct Case { int level; int firstId; } cases[] = {{50, 5000}, {51, 5100}, {1500, 150000}, {7, 700}};
    for (const auto& c : cases) {
        LevelCfg* cfg = config->getLevelCfg(c.level);
        ASSERT_NE(cfg, nullptr) << c.level;
        EXPECT_EQ(cfg->getLevelID(), c.level);
        EXPECT_EQ(firstId(cfg), c.firstId) << c.level;
    }
    // The pack is served from memory once read, even with its file gone.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(file("Config/Levels/LevelPack1.bin")));
    // Level 33 was not asked for before the file went away, so this answer shows that the first
    // read kept the whole pack and not just the level looked up.
    EXPECT_EQ(firstId(config->getLevelCfg(33)), 3300);
    EXPECT_EQ(config->getLevelCfg(33), config->getLevelCfg(33));
    EXPECT_EQ(config->getLevelCfg(2), nullptr) << "a level its pack lacks";

    engine::LogCapture log;
    // A pack that cannot be read leaves a log line, so the empty log below shows that the range
    // check comes before any attempt to open one.
    for (int outside : {0, -1, 1501, 1 << 30}) EXPECT_EQ(config->getLevelCfg(outside), nullptr) << outside;
    EXPECT_TRUE(log.lines().empty()) << "no file is touched outside 1..1500";

    // The level records find their configuration through the loader.
    Level record(51);
    // Comparing pointers shows that the record gets the loader's cached object and not a second
    // copy.
    EXPECT_EQ(record.getLevelCfg(), config->getLevelCfg(51));
}

// Pack 1 is readable but has odd members, while packs 2, 3 and 5 fail in three ways: wrong key,
// too short, and not there. The look-ups must keep the good members and report each bad pack
// without remembering the failure.
TEST_F(DataConfigTest, PackMembersKeysWinAndDamagedPacksCacheNothing) {
    QLDictionary* pack = QLDictionary::create();
    // Key and "id" disagree on purpose: the level must come out as 13, with one warning about the
    // 12 inside.
    pack->setObjectForKey(levelDic(1300, true, 12), "13");
    pack->setObjectForKey(QLString::create("not a level"), "14");
    pack->setObjectForKey(levelDic(1500), "15abc");
    ASSERT_TRUE(quillo2d::QLKeyedArchiver::archiveDictionaryToFile(pack, file("Config/Levels/LevelPack1.bin"),
                                                                   kGameEncryptKey));
    writePack(2, {60}, "a wrong key");
    ASSERT_TRUE(write("Config/Levels/LevelPack3.bin", "short"));

    DataConfig* config = DataConfig::sharedInstance();
    // Starts before the first look-up, because packs are read on demand and their warnings appear
    // at that moment.
    engine::LogCapture log;
    LevelCfg* cfg = config->getLevelCfg(13);
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->getLevelID(), 13);
    EXPECT_EQ(log.count("Warning: level 13 config file has different level id!"), 1u);
    EXPECT_EQ(config->getLevelCfg(14), nullptr) << "a member that is no object is skipped";
    EXPECT_EQ(firstId(config->getLevelCfg(15)), 1500) << "keys read by their leading digits";

    // One level for each failing pack: 59 / 50 + 1 = 2 for level 60, 100 / 50 + 1 = 3 for level
    // 101, and 200 / 50 + 1 = 5 for level 201.
    for (int level : {60, 101, 201}) {
        EXPECT_EQ(config->getLevelCfg(level), nullptr) << level;
    }
    EXPECT_TRUE(log.contains("LevelPack2.bin could not be read"));
    EXPECT_TRUE(log.contains("LevelPack3.bin could not be read"));
    EXPECT_TRUE(log.contains("LevelPack5.bin could not be read")) << "a missing pack";
    // Fixed on disk, the pack is read at the next look-up: a failure cached nothing.
    writePack(2, {60});
    EXPECT_EQ(firstId(config->getLevelCfg(60)), 6000);
}

// Level 4 exists in both places with different cards, so the first card id tells the source: 9
// from the single JSON file, 400 from the pack.
TEST_F(DataConfigTest, DeveloperFlagReadsSingleFilesFirstUntilTheConfigurationIsRead) {
    writePack(1, {4});
    ASSERT_TRUE(write("ConfigDev/Levels/Level_4.json", "{\"id\": 4, \"cardIDs\": [9, 8]}"));
    DataConfig* config = DataConfig::sharedInstance();
    config->setIsDevConfig(true);
    EXPECT_EQ(firstId(config->getLevelCfg(4)), 9);
    // A new instance is needed here, since the old one may still hold level 4 from the single file
    // and would hide where the second answer comes from.
    DataConfig::destroyInstance();
    config = DataConfig::sharedInstance();
    config->setIsDevConfig(true);
    config->decrypt(); // clears the flag, with or without a configuration file
    EXPECT_FALSE(config->isDevConfig());
    EXPECT_EQ(firstId(config->getLevelCfg(4)), 400);
}

// Pages 29 and 30 are neighbours on either side of a file border: the first is read from 0.json,
// the second from 1.json.
TEST_F(DataConfigTest, MapPagesByFileRangesAndPoints) {
    ASSERT_TRUE(write("Config/MapPages/0.json",
                      "{\"0\": {\"1\": \"10,20\", \"2\": \"30,40\"}, \"29\": {\"35\": \"1,2\", \"31\": \"3,4\", "
                      "\"40\": 7}, \"5\": 3}"));
    ASSERT_TRUE(write("Config/MapPages/1.json", "{\"30\": {\"121\": \"5,6\"}}"));
    DataConfig* config = DataConfig::sharedInstance();

    MapPageCfg* page29 = config->getMapPageCfg(29);
    ASSERT_NE(page29, nullptr);
    EXPECT_EQ(page29->getPage(), 29);
    // The range runs from the smallest to the largest level key, whatever their order in the file.
    // Key 40 counts towards it although its value 7 yields no point, hence a range of 31 to 40
    // with two points.
    EXPECT_EQ(page29->getLevelRange()->intFrom(), 31);
    EXPECT_EQ(page29->getLevelRange()->intTo(), 40);
    EXPECT_TRUE(page29->containsLevel(40));
    EXPECT_EQ(page29->getLevelPoints()->count(), 2) << "a value that is no text gives no point";
    engine::LogCapture log;
    // A level inside the range but without a point answers the origin and logs a warning, so a
    // caller cannot tell it from a real point at (0, 0) by the value alone.
    EXPECT_EQ(page29->getLevelPoint(40), engine::Vec2(0, 0));
    EXPECT_TRUE(log.contains("Warning: can not find level point for level 40"));
    // Pages are stacked upwards by the height given: y is 4 + 29 * 1000 = 29004, while x stays 3.
    EXPECT_EQ(page29->convertMapPosition(31, engine::Size(100, 1000)), engine::Vec2(3, 29004));

    MapPageCfg* page30 = config->getMapPageCfg(30);
    ASSERT_NE(page30, nullptr);
    EXPECT_EQ(page30->getLevelPoint(121), engine::Vec2(5, 6));
    EXPECT_EQ(config->getMapPageCfg(0)->getLevelPoint(2), engine::Vec2(30, 40));

    // Emptied so that the counts below cover just the two failing look-ups.
    log.clear();
    EXPECT_EQ(config->getMapPageCfg(61), nullptr);
    EXPECT_EQ(config->getMapPageCfg(-1), nullptr);
    EXPECT_EQ(log.count("Warning: can not find map page cfg points for page 61"), 1u);
    EXPECT_EQ(log.count("Warning: can not find map page cfg points"), 1u);

    // Cached pages answer a level first.
    EXPECT_EQ(config->getMapPageCfgWithLevel(35), page29);
    EXPECT_EQ(config->getMapPageCfgWithLevel(2), config->getMapPageCfg(0));
}

TEST_F(DataConfigTest, MapFileIndexMapsLevelsToFiles) {
    DataConfig* config = DataConfig::sharedInstance();
    // Without an index the total falls back to 1 and every level asked for maps to file 0.
    EXPECT_EQ(config->getTotalLevelNumFromMapConfig(), 1) << "no index file";
    EXPECT_EQ(config->parseFileIDFromMapInfoCfg(5), 0);

    // The index is added after the first instance has already answered without one, so a new
    // instance has to read it.
    DataConfig::destroyInstance();
    ASSERT_TRUE(write("Config/MapPages/info.json", "{\"0\": \"1,120\", \"1\": \"121,240\", \"2\": 5}"));
    ASSERT_TRUE(write("Config/MapPages/1.json", "{\"31\": {\"121\": \"5,6\", \"150\": \"1,1\"}}"));
    config = DataConfig::sharedInstance();
    // Both ends of a range belong to it: 120 is still file 0, while 121 and 240 are file 1. Levels
    // 241 and 0 lie in no range and fall back to file 0.
    struct Case { int level; int file; } cases[] = {{120, 0}, {121, 1}, {240, 1}, {241, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(config->parseFileIDFromMapInfoCfg(c.level), c.file) << c.level;
    // The total is the highest range end; the entry whose value is the number 5 adds nothing.
    EXPECT_EQ(config->getTotalLevelNumFromMapConfig(), 240);

    // No page is cached yet, so the level leads to its file first: 150 lies in 121 to 240, which
    // is file 1, and there page 31 spans 121 to 150.
    MapPageCfg* page = config->getMapPageCfgWithLevel(150);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPage(), 31);
    engine::LogCapture log;
    // The index sends 200 to file 1 as well, but that file's one page ends at 150.
    EXPECT_EQ(config->getMapPageCfgWithLevel(200), nullptr);
    EXPECT_FALSE(log.contains("Warning")) << "a level no page holds gives null without a warning";
}

TEST_F(DataConfigTest, ProductsComeFromThePlatformsArray) {
    // Writes JSON text as the archived configuration the loader expects. A failing ASSERT inside
    // the lambda leaves only the lambda, so the calling loop would carry on with the next step.
    auto writeConfig = [&](const std::string& json) {
        quillo2d::QLJsonObject* parsed = quillo2d::QLJson::parseJson(json, false);
        ASSERT_NE(parsed, nullptr) << json;
        ASSERT_TRUE(quillo2d::QLKeyedArchiver::archiveDictionaryToFile(parsed->dictionaryValue(),
                                                                       file("Config/Config.bin"), kGameEncryptKey));
    };
    // The list is empty when "iap" is absent, is no object, or lacks the "Android" array. In the
    // last case the bare 7 is skipped and the other two entries count, giving 2.
    struct Case { const char* json; size_t products; } cases[] = {
        {"{}", 0},
        {"{\"iap\": 3}", 0},
        {"{\"iap\": {\"iOS\": [{\"id\": 1}]}}", 0},
        {"{\"iap\": {\"Android\": [{\"id\": 1}, 7, {\"id\": \"2\"}], \"iOS\": []}}", 2},
    };
    for (const auto& c : cases) {
        writeConfig(c.json);
        // Each case needs a new loader, so that the products counted come from the file just
        // written.
        DataConfig::destroyInstance();
        DataConfig::sharedInstance()->decrypt();
        EXPECT_EQ(DataConfig::sharedInstance()->getAllIAPProductCfgArray().size(), c.products) << c.json;
    }
    // Still the last case's configuration: the skipped 7 leaves no gap, so index 1 is the entry
    // whose id was written as the text "2".
    EXPECT_EQ(DataConfig::sharedInstance()->getAllIAPProductCfgArray().at(1)->getID(), 2) << "a number as text";

    // A configuration written under another key reads as absent.
    ASSERT_TRUE(write("Config/Config.bin", "garbage that deciphers to nothing"));
    DataConfig::destroyInstance();
    engine::LogCapture log;
    DataConfig::sharedInstance()->decrypt();
    EXPECT_TRUE(DataConfig::sharedInstance()->getAllIAPProductCfgArray().empty());
    EXPECT_TRUE(log.contains("Config/Config.bin could not be read"));
}

TEST_F(DataConfigTest, ProductEntryKeysKindsAndDefaults) {
    // A null dictionary is allowed and gives an entry made of defaults.
    IAPProductCfg* defaults = IAPProductCfg::create(nullptr);
    EXPECT_EQ(defaults->getID(), 0);
    EXPECT_EQ(defaults->getProductIdentifier(), "");
    EXPECT_TRUE(defaults->isConsumable());
    EXPECT_EQ(defaults->getPriceInUSD(), 0.0f);

    // Numbers and flags may arrive as text: "false" becomes a false flag and "4.99" a float.
    // "Price" is display text kept with its currency sign, separate from the numeric "PriceUSD".
    quillo2d::QLJsonObject* parsed = quillo2d::QLJson::parseJson(
        "{\"id\": 3, \"ProductID\": \"coins.3\", \"Price\": \"$4.99\", \"Product\": \"1200\", \"IsConsumable\": "
        "\"false\", \"Name\": \"Chest\", \"PriceUSD\": \"4.99\"}",
        false);
    IAPProductCfg* entry = IAPProductCfg::create(parsed->dictionaryValue());
    EXPECT_EQ(entry->getID(), 3);
    EXPECT_EQ(entry->getProductIdentifier(), "coins.3");
    EXPECT_EQ(entry->getPrice(), "$4.99");
    EXPECT_EQ(entry->getProduct(), "1200");
    EXPECT_FALSE(entry->isConsumable());
    EXPECT_EQ(entry->getProductName(), "Chest");
    EXPECT_FLOAT_EQ(entry->getPriceInUSD(), 4.99f);

    QLDictionary* numbers = QLDictionary::create();
    // The conversion does not work in this direction: an id may be written as text, but a number
    // under a text key is ignored.
    numbers->setObjectForKey(QLNumber::create(5), "ProductID");
    EXPECT_EQ(IAPProductCfg::create(numbers)->getProductIdentifier(), "") << "a text key takes only text";
    for (int id : {0, 7, -1}) {
        QLDictionary* dic = QLDictionary::create();
        dic->setObjectForKey(QLNumber::create(id), "id");
        EXPECT_FALSE(IAPProductCfg::create(dic)->isCoin()) << id;
    }
}

// Runs the whole path: a product list and single level files go through encrypt() into the
// writable folder, are copied to where the game reads, and must load as the same data.
TEST_F(DataConfigTest, PackersRoundTripThroughTheLoader) {
    QLDictionary* plist = QLDictionary::create();
    QLArray* android = QLArray::create();
    QLDictionary* product = QLDictionary::create();
    product->setObjectForKey(QLNumber::create(1), "id");
    product->setObjectForKey(QLString::create("coins.1"), "ProductID");
    android->add(product);
    plist->setObjectForKey(android, "Android");
    plist->setObjectForKey(QLArray::create(), "iOS");
    ASSERT_TRUE(quillo2d::QLPlistHelper::writeDictionaryToFile(plist, file("ConfigDev/IAP/Product.plist")));
    // Levels 1 and 50 are the two ends of pack 1, 51 opens pack 2 and 1500 closes pack 30, so
    // three packs are expected and the ones between stay unwritten.
    for (int level : {1, 50, 51, 1500}) {
        ASSERT_TRUE(write("ConfigDev/Levels/Level_" + std::to_string(level) + ".json",
                          "{\"id\": " + std::to_string(level) + ", \"cardIDs\": [" + std::to_string(level) + ", 2]}"));
    }
    // An empty level file and a missing one, such as level 3, are treated alike: each is left out
    // with the same warning and packing still succeeds.
    ASSERT_TRUE(write("ConfigDev/Levels/Level_2.json", "{}"));

    engine::LogCapture log;
    ASSERT_TRUE(DataConfig::sharedInstance()->encrypt());
    // Packing leaves the developer flag set and the products loaded in this same instance, which
    // matters for the reload further down.
    EXPECT_TRUE(DataConfig::sharedInstance()->isDevConfig());
    EXPECT_EQ(DataConfig::sharedInstance()->getAllIAPProductCfgArray().size(), 1u);
    EXPECT_TRUE(log.contains("Warning: Level 2 cfg is empty, package failed!"));
    EXPECT_TRUE(log.contains("Warning: Level 3 cfg is empty, package failed!"));
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_TRUE(log.contains("archived config file: " + writable + "Config.bin"));
    EXPECT_TRUE(log.contains("archived level package: " + writable + "LevelPackgae/"));

    // Only packs with a level are written, each member without its "id".
    QLDictionary* pack1 = quillo2d::QLKeyedArchiver::unarchiveDictionaryWithFile(
        writable + "LevelPackgae/LevelPack1.bin", kGameEncryptKey);
    ASSERT_NE(pack1, nullptr);
    // Levels 1 and 50; the empty level 2 was dropped. The members need no "id" because the loader
    // takes the level from the key.
    EXPECT_EQ(pack1->count(), 2);
    EXPECT_FALSE(QLDictionary::tryToGetDictionaryValue(pack1, "50")->contains("id"));
    EXPECT_TRUE(testsupport::fileExists(writable + "LevelPackgae/LevelPack30.bin"));
    EXPECT_FALSE(testsupport::fileExists(writable + "LevelPackgae/LevelPack3.bin"));

    // The packed files, put where the game reads them, give the same configuration.
    for (int pack : {1, 2, 30}) {
        const std::string name = "LevelPack" + std::to_string(pack) + ".bin";
        ASSERT_TRUE(write("Config/Levels/" + name, testsupport::readFile(writable + "LevelPackgae/" + name)));
    }
    ASSERT_TRUE(write("Config/Config.bin", testsupport::readFile(writable + "Config.bin")));
    // The packing instance still has the developer flag on and would read the single files first.
    // A new instance that calls decrypt() has it off, so the levels below must come from the
    // packs.
    DataConfig::destroyInstance();
    DataConfig* config = DataConfig::sharedInstance();
    config->decrypt();
    ASSERT_EQ(config->getAllIAPProductCfgArray().size(), 1u);
    EXPECT_EQ(config->getAllIAPProductCfgArray().at(0)->getProductIdentifier(), "coins.1");
    // The first card id of each level file was written as the level's own number, so the two must
    // match after the trip.
    for (int level : {1, 50, 51, 1500}) EXPECT_EQ(firstId(config->getLevelCfg(level)), level) << level;
    EXPECT_EQ(config->getLevelCfg(2), nullptr);
}

} // namespace
