// The packed configuration read back by the game's own loader: the product catalogue, every
// level of the map (the stored deals as committed, the rest generated), and the map pages.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/config/MapPageCfg.h"
#include "assets/AssetsFixture.h"
#include "assets/tools/DealCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLNumber.h"

namespace {

// Gives each test a DataConfig of its own. The singleton outlives a test, so it is destroyed on
// both sides: before, so that it is built again from the resources just selected, and after, so
// that later tests don't inherit it.
class Config : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources();
        DataConfig::destroyInstance();
    }
    void TearDown() override { DataConfig::destroyInstance(); }

    // Being a member, the pool exists before SetUp and goes after TearDown, so it spans the whole
    // test.
    engine::AutoreleasePool m_pool;
};

TEST_F(Config, DecryptGivesTheSixCoinPacks) {
    struct Product {
        int id;
        const char* productID;
        const char* price;
        const char* coins;
        const char* name;
        float usd;
    };
    // Compared by index, so the order of the packs counts as well as their contents. The price is
    // held twice, as text and as a number, and both are checked.
    const Product expected[] = {
        {1, "coins_pack_1", "0.99", "1000", "1,000 Coins", 0.99f},
        {2, "coins_pack_2", "2.99", "3300", "3,300 Coins", 2.99f},
        {3, "coins_pack_3", "4.99", "6000", "6,000 Coins", 4.99f},
        {4, "coins_pack_4", "9.99", "13000", "13,000 Coins", 9.99f},
        {5, "coins_pack_5", "19.99", "28000", "28,000 Coins", 19.99f},
        {6, "coins_pack_6", "49.99", "75000", "75,000 Coins", 49.99f},
    };
    DataConfig* config = DataConfig::sharedInstance();
    // decrypt comes before the product list is read.
    config->decrypt();
    EXPECT_FALSE(config->isDevConfig());
    const engine::Vector<IAPProductCfg*>& products = config->getAllIAPProductCfgArray();
    // Has to stop the test on a wrong size, since the loop indexes expected by the loaded count.
    ASSERT_EQ(products.size(), 6u);
    for (size_t i = 0; i < products.size(); ++i) {
        const Product& want = expected[i];
        EXPECT_EQ(products.at(i)->getID(), want.id);
        EXPECT_EQ(products.at(i)->getProductIdentifier(), want.productID);
        EXPECT_EQ(products.at(i)->getPrice(), want.price);
        EXPECT_EQ(products.at(i)->getProduct(), want.coins);
        EXPECT_EQ(products.at(i)->getProductName(), want.name);
        EXPECT_FLOAT_EQ(products.at(i)->getPriceInUSD(), want.usd);
    }
}

TEST_F(Config, AWrongKeyReadsNothing) {
    engine::LogCapture log;
    // Starts as true so that a false seen below must have come from the loader. Either sign of
    // failure is accepted, a cleared flag or a null result.
    bool ok = true;
    quillo2d::QLDictionary* config =
        quillo2d::QLKeyedArchiver::unarchiveDictionaryWithFile("Config/Config.bin", "not-the-key", &ok);
    EXPECT_TRUE(!ok || !config);
    // The flag starts the other way round for the right key. Loading the same file successfully
    // shows that the failure above came from the key and not from a missing file.
    ok = false;
    EXPECT_NE(quillo2d::QLKeyedArchiver::unarchiveDictionaryWithFile("Config/Config.bin", kGameEncryptKey, &ok),
              nullptr);
    EXPECT_TRUE(ok);
}

TEST_F(Config, EveryLevelResolvesWithTheStoredDealsFirst) {
    std::vector<std::vector<int>> stored;
    std::string error;
    ASSERT_TRUE(deals::readStoredDeals(
        assetstest::readWhole(assetstest::assetsSourceDir() + "levels/stored_deals.txt"), &stored, &error))
        << error;
    DataConfig* config = DataConfig::sharedInstance();
    for (int level = 1; level <= kGameTotalLevelNum; ++level) {
        LevelCfg* cfg = config->getLevelCfg(level);
        ASSERT_NE(cfg, nullptr) << "level " << level;
        EXPECT_EQ(cfg->getLevelID(), level);
        quillo2d::QLArray* ids = cfg->getCardIDs();
        // Levels past the stored deals must still have a configuration, with an empty card list
        // rather than a null one. They have no entry in stored, so the loop moves on before
        // indexing it.
        if (level > deals::kLevelCount) {
            EXPECT_EQ(ids->count(), 0) << "level " << level;
            continue;
        }
        std::vector<int> read;
        for (engine::Ref* id : *ids) read.push_back(engine::refCast<quillo2d::QLNumber>(id)->intValue());
        // Levels count from 1 and the vector from 0, so level 1 is compared with stored[0], card
        // order included.
        EXPECT_EQ(read, stored[level - 1]) << "level " << level;
        // A set drops repeats: 52 cards with one of them dealt twice would leave 51.
        EXPECT_EQ(std::set<int>(read.begin(), read.end()).size(), 52u) << "level " << level;
    }
    // The levels just outside both ends of the range must give null.
    EXPECT_EQ(config->getLevelCfg(0), nullptr);
    EXPECT_EQ(config->getLevelCfg(kGameTotalLevelNum + 1), nullptr);
}

TEST_F(Config, EveryLevelSitsOnItsMapPage) {
    DataConfig* config = DataConfig::sharedInstance();
    EXPECT_EQ(config->getTotalLevelNumFromMapConfig(), kGameTotalLevelNum);
    for (int level = 1; level <= kGameTotalLevelNum; ++level) {
        MapPageCfg* page = config->getMapPageCfgWithLevel(level);
        ASSERT_NE(page, nullptr) << "level " << level;
        // Pages count from 0 and levels from 1, hence the subtraction: with 20 points to a page,
        // level 20 would give 19 / 20 = 0 and level 21 would give 20 / 20 = 1.
        EXPECT_EQ(page->getPage(), (level - 1) / kMapPointPageNumPerFile) << "level " << level;
        engine::Vec2 point = page->getLevelPoint(level);
        // The point must lie strictly inside a 480x800 area; one on the edge fails.
        EXPECT_GT(point.x, 0);
        EXPECT_LT(point.x, 480);
        EXPECT_GT(point.y, 0);
        EXPECT_LT(point.y, 800);
    }
}

} // namespace
