/*
 * Builds level configurations from dictionaries and from a bare level number, then checks the
 * level id and the card id list they end up with. Bad input must still leave a usable object with
 * a non-null list. The last test follows one list through an exported dictionary and later
 * changes. Each test opens its autorelease pool first, because the created objects rely on it.
 */
#include <gtest/gtest.h>

#include "app/records/LevelCfg.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLNumber;

TEST(LevelCfg, DictionaryLevelIdDifferingKeepsTheLevelAskedFor) {
    engine::AutoreleasePool pool;
    QLDictionary* dic = QLDictionary::create();
    dic->setObjectForKey(QLNumber::create(8), LevelCfg::kCfgKeyLevelID);
    QLArray* ids = QLArray::create();
    ids->add(QLNumber::create(3));
    dic->setObjectForKey(ids, LevelCfg::kCfgKeyCardIDs);

    engine::LogCapture log;
    LevelCfg cfg(7, dic);
    EXPECT_EQ(cfg.getLevelID(), 7);
    EXPECT_EQ(log.count("Warning: level 7 config file has different level id!"), 1u);
    // Compares pointers: the configuration holds the dictionary's own list, not a copy.
    EXPECT_EQ(cfg.getCardIDs(), ids);
}

TEST(LevelCfg, MissingOrMalformedCardIdsGiveAnEmptyList) {
    engine::AutoreleasePool pool;
    QLDictionary* wrongKind = QLDictionary::create();
    wrongKind->setObjectForKey(QLNumber::create(5), LevelCfg::kCfgKeyCardIDs);
    // The level id matches and the list is missing, so this case also shows that equal ids log no
    // warning.
    QLDictionary* sameLevel = QLDictionary::create();
    sameLevel->setObjectForKey(QLNumber::create(4), LevelCfg::kCfgKeyLevelID);
    struct Case { const char* name; QLDictionary* dic; } cases[] = {
        {"null", nullptr}, {"empty", QLDictionary::create()}, {"not an array", wrongKind}, {"no list", sameLevel},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        LevelCfg cfg(4, c.dic);
        EXPECT_EQ(cfg.getLevelID(), 4) << c.name;
        ASSERT_NE(cfg.getCardIDs(), nullptr) << c.name;
        EXPECT_EQ(cfg.getCardIDs()->count(), 0) << c.name;
        EXPECT_FALSE(log.contains("different level id")) << c.name;
    }
}

TEST(LevelCfg, CfgDicSharesTheListAndSetCardIdsCopiesNumbersOnly) {
    engine::AutoreleasePool pool;
    LevelCfg cfg(12);
    QLDictionary* dic = cfg.createCfgDic();
    EXPECT_EQ(dic->tryToGetIntValue(LevelCfg::kCfgKeyLevelID, 0), 12);

    QLArray* given = QLArray::create();
    given->add(QLNumber::create(9));
    given->add(quillo2d::QLString::create("10"));
    given->add(QLNumber::create(11));
    cfg.setCardIDs(given);
    QLArray* shared = dic->tryToGetArrayValue(LevelCfg::kCfgKeyCardIDs);
    ASSERT_EQ(shared, cfg.getCardIDs());
    // The string "10" is dropped, so 9, "10", 11 becomes 9, 11 and index 1 holds 11. The
    // dictionary was made before the change, so the list must be refilled in place.
    ASSERT_EQ(shared->count(), 2);
    EXPECT_EQ(QLArray::tryToGetIntValue(shared, 1), 11);

    // Passing the list to its own setter must keep both entries; clearing it before reading the
    // input would leave none.
    cfg.setCardIDs(cfg.getCardIDs());
    EXPECT_EQ(cfg.getCardIDs()->count(), 2);
    cfg.setCardIDs(nullptr);
    EXPECT_EQ(cfg.getCardIDs()->count(), 0);
}
