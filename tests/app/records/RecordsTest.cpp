/*
 * Exercises the settings and level records directly, mostly without save files. Values go through
 * setters into a coder or dictionary and back into another record, which shows which keys are
 * written and what a missing key means. Change marks and reference counts are checked along the
 * way. The level configuration loader is shared by all levels, so the test that installs one
 * removes it again.
 */
#include <gtest/gtest.h>

#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"

TEST(AppSettings, HeapTurnCountDefaultsToOneAndMarksRealChangesOnly) {
    engine::AutoreleasePool pool;
    AppSettings* settings = AppSettings::create();
    EXPECT_EQ(settings->getHeapTurnCount(), 1);
    // 1 is already held, so the setter must not mark the record; an unneeded mark would cause an
    // unneeded file write.
    settings->setHeapTurnCount(1);
    EXPECT_FALSE(settings->isCoderNeed());
    settings->setHeapTurnCount(3);
    EXPECT_EQ(settings->getHeapTurnCount(), 3);
    EXPECT_TRUE(settings->isCoderNeed());

    ASSERT_NE(DataManager::sharedAppSettings(), nullptr);
    EXPECT_EQ(DataManager::sharedAppSettings(), DataManager::sharedInstance()->getAppData()->getAppSettings());
}

TEST(AppSettings, CoderKeysDefaultsAndBadTurnSizes) {
    engine::AutoreleasePool pool;
    AppSettings* settings = AppSettings::create();
    settings->setIsBackgroundSoundOn(false);
    settings->setLanguageSetting(quillo2d::kQLLanguageTraditionalChinese);
    settings->setHeapTurnCount(3);
    settings->setLeftHandMode(1);
    settings->setAutoHint(1);
    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    settings->encodeWithCoder(coder);
    EXPECT_FALSE(settings->isCoderNeed()) << "encoding clears the change mark";
    quillo2d::QLDictionary* keys = coder->getEncodeDic();
    // All six keys are written, even for values at their defaults such as effect sound under "2".
    EXPECT_EQ(keys->count(), 6);
    // The fallback passed to each bool read is the opposite of the expected value, so a missing
    // key would fail the check instead of passing by luck.
    EXPECT_FALSE(coder->decodeBoolForKey("1", true));
    EXPECT_TRUE(coder->decodeBoolForKey("2", false));
    EXPECT_EQ(coder->decodeIntForKey("3"), 3);
    EXPECT_EQ(coder->decodeIntForKey("4"), 3);
    EXPECT_EQ(coder->decodeIntForKey("5"), 1);
    EXPECT_EQ(coder->decodeIntForKey("6"), 1);

    AppSettings* read = AppSettings::create();
    read->initWithCoder(coder);
    EXPECT_FALSE(read->getIsBackgroundSoundOn());
    EXPECT_TRUE(read->getIsEffectSoundOn());
    EXPECT_EQ(read->getLanguageSetting(), quillo2d::kQLLanguageTraditionalChinese);
    EXPECT_EQ(read->getHeapTurnCount(), 3);
    EXPECT_EQ(read->getLeftHandMode(), 1);
    EXPECT_EQ(read->getAutoHint(), 1);
    EXPECT_FALSE(read->isCoderNeed());

    // Missing keys keep the defaults; a turn size the rules cannot play reads as 1.
    for (int stored : {0, 2, -3, 52}) {
        // Only key "4" is stored, so the other settings show their defaults. A stored 2 lies
        // between the two allowed sizes, yet it reads as 1 and is logged like the rest.
        quillo2d::QLCoder* bad = quillo2d::QLCoder::create();
        bad->encodeIntForKey(stored, "4");
        engine::LogCapture log;
        AppSettings* fresh = AppSettings::create();
        fresh->initWithCoder(bad);
        EXPECT_EQ(fresh->getHeapTurnCount(), 1) << stored;
        EXPECT_TRUE(fresh->getIsBackgroundSoundOn()) << stored;
        EXPECT_EQ(fresh->getLanguageSetting(), quillo2d::kQLLanguageNone) << stored;
        EXPECT_TRUE(log.contains("is not 1 or 3")) << stored;
    }
}

TEST(Level, ConfigurationComesFromTheRecordOrTheLoaderOnce) {
    engine::AutoreleasePool pool;
    Level::setLevelCfgLoader(nullptr);
    Level bare(9);
    EXPECT_EQ(bare.getLevelID(), 9);
    EXPECT_EQ(bare.getScore(), 0);
    EXPECT_FALSE(bare.isPassed());
    EXPECT_EQ(bare.getLevelCfg(), nullptr) << "no loader installed yet";

    // new leaves the test with one reference. The level below adds a second and gives it back when
    // its block ends, so the count goes 1, 2, 1.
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
    // Two reads cost one loader call, because the level keeps the configuration it was given.
    EXPECT_EQ(calls, 1);
    Level missing(34);
    EXPECT_EQ(missing.getLevelCfg(), nullptr);
    // The loader captures calls and cfg by reference, so it must be removed before these locals go
    // out of scope.
    Level::setLevelCfgLoader(nullptr);
    cfg->release();
}

TEST(Level, CoderAndDictionaryFormsStoreNumberAndScore) {
    engine::AutoreleasePool pool;
    Level won(14);
    won.setScore(870);
    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    won.encodeWithCoder(coder);
    // Starts as level 1 so that 14 can only have come from the coder.
    Level read(1);
    read.initWithCoder(coder);
    EXPECT_EQ(read.getLevelID(), 14);
    EXPECT_EQ(read.getScore(), 870);

    Level unplayed(15);
    quillo2d::QLDictionary* dic = unplayed.encodeWithDictionary();
    EXPECT_EQ(dic->objectForKey(Level::kCoderKeyScore), nullptr) << "a score of 0 is left out";
    // read still holds 870 from the coder, so the 0 below shows that the dictionary form resets a
    // missing score.
    read.initWithDictionary(dic);
    EXPECT_EQ(read.getLevelID(), 15);
    EXPECT_EQ(read.getScore(), 0) << "a missing score reads as 0";

    // A score other than 0 is needed here, to tell keeping the held value from resetting it.
    read.setScore(5);
    read.initWithCoder(quillo2d::QLCoder::create());
    EXPECT_EQ(read.getLevelID(), 15) << "the coder keeps held values for missing keys";
    EXPECT_EQ(read.getScore(), 5);
}
