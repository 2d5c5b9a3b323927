#include <gtest/gtest.h>

#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "engine/base/AutoreleasePool.h"

TEST(AppSettings, HeapTurnCountDefaultsToOneAndMarksRealChangesOnly) {
    engine::AutoreleasePool pool;
    AppSettings* settings = AppSettings::create();
    EXPECT_EQ(settings->getHeapTurnCount(), 1);
    settings->setHeapTurnCount(1);
    EXPECT_FALSE(settings->isCoderNeed());
    settings->setHeapTurnCount(3);
    EXPECT_EQ(settings->getHeapTurnCount(), 3);
    EXPECT_TRUE(settings->isCoderNeed());

    ASSERT_NE(DataManager::sharedAppSettings(), nullptr);
    EXPECT_EQ(DataManager::sharedAppSettings(), DataManager::sharedInstance()->getAppData()->getAppSettings());
}

TEST(Level, ConfigurationComesFromTheRecordOrTheLoaderOnce) {
    engine::AutoreleasePool pool;
    Level::setLevelCfgLoader(nullptr);
    Level bare(9);
    EXPECT_EQ(bare.getLevelID(), 9);
    EXPECT_EQ(bare.getScore(), 0);
    EXPECT_FALSE(bare.isPassed());
    EXPECT_EQ(bare.getLevelCfg(), nullptr) << "no loader installed yet";

    LevelCfg* cfg = new LevelCfg(33);
    {
        Level around(cfg);
        EXPECT_EQ(around.getLevelID(), 33);
        EXPECT_EQ(around.getLevelCfg(), cfg);
        EXPECT_EQ(cfg->getReferenceCount(), 2u);
    }
    EXPECT_EQ(cfg->getReferenceCount(), 1u) << "the record releases what it holds";

    Level defaulted(static_cast<LevelCfg*>(nullptr));
    EXPECT_EQ(defaulted.getLevelID(), 1);

    int calls = 0;
    Level::setLevelCfgLoader([&](int level) -> LevelCfg* {
        ++calls;
        return level == 33 ? cfg : nullptr;
    });
    Level loaded(33);
    EXPECT_EQ(loaded.getLevelCfg(), cfg);
    EXPECT_EQ(loaded.getLevelCfg(), cfg);
    EXPECT_EQ(calls, 1);
    Level missing(34);
    EXPECT_EQ(missing.getLevelCfg(), nullptr);
    Level::setLevelCfgLoader(nullptr);
    cfg->release();
}
