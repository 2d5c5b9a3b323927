// Player progress: per-level files, unlocking, props, the video counters per local day and the
// interstitial meter.
#include <set>

#include "RecordsFixture.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLKeyedArchiver.h"

using recordstest::kNoon;
using recordstest::RecordsTest;
using recordstest::tree;

namespace {

// Level 100 still belongs to file 1 and 101 opens file 2, as (level - 1) / 100 + 1 gives; 1401
// works out as 1400 / 100 + 1 = 15.
TEST_F(RecordsTest, LevelsLiveInFilesOfAHundred) {
    struct Case { int level; int file; } cases[] = {{1, 1}, {100, 1}, {101, 2}, {200, 2}, {1401, 15}, {1500, 15}};
    for (const auto& c : cases) EXPECT_EQ(UserData::getLevelFileID(c.level), c.file) << c.level;
}

TEST_F(RecordsTest, AWinWritesTheRecordsUpToTheUnlockedLevelOnly) {
    UserData* user = DataManager::currentUser();
    // A score above 0 on the unlocked level moves the unlock on by one, so scoring and checking
    // have to alternate; 36 such rounds lead from level 1 to 37.
    for (int level = 1; level < 37; ++level) {
        user->getLevel(level)->setScore(level * 10);
        user->checkUnlockLevel();
    }
    ASSERT_EQ(user->getUnlockedLevelID(), 37);
    user->getLevel(60)->setScore(9); // above the unlocked level: never written
    user->getLevel(12)->setScore(999);
    // The argument picks the file, not a single record: level 12 lies in file 1, so the whole
    // array for that file is written.
    ASSERT_TRUE(user->saveLevel(12));

    quillo2d::QLArray* stored =
        quillo2d::QLKeyedArchiver::unarchiveArrayWithFile(file("userlevels1.bin"), kGameEncryptKey);
    ASSERT_NE(stored, nullptr);
    // The unlocked level is included although it has no score yet; level 60 is not, although it
    // belongs to the same file.
    EXPECT_EQ(stored->count(), 37);
    const std::string text = tree(file("userlevels1.bin"));
    EXPECT_EQ(text.rfind("[{\"1\": 1, \"2\": 10}, {\"1\": 2, \"2\": 20}, ", 0), 0u) << text;
    EXPECT_NE(text.find("{\"1\": 12, \"2\": 999}"), std::string::npos);
    EXPECT_NE(text.find("{\"1\": 37}]"), std::string::npos) << "a score of 0 is left out";
    EXPECT_FALSE(testsupport::fileExists(file("userlevelsbk1.bin"))) << "the backup waits for the next read";

    restart();
    UserData* next = DataManager::currentUser();
    EXPECT_EQ(next->getLevel(12)->getScore(), 999);
    EXPECT_EQ(next->getLevelFileSource(1), RecordSource::MainFile);
    EXPECT_EQ(next->getLevel(60)->getScore(), 0);
    EXPECT_EQ(bytes("userlevelsbk1.bin"), bytes("userlevels1.bin"));
}

TEST_F(RecordsTest, APerLevelFileIsTriedOncePerRun) {
    UserData* user = DataManager::currentUser();
    Level* first = user->getLevel(5);
    EXPECT_EQ(user->getLevelFileSource(1), RecordSource::Defaults);
    // A file appearing later in the run is not read: the records already handed out stay shared.
    user->getLevel(1)->setScore(3);
    ASSERT_TRUE(user->saveLevel(1));
    // Puts the file's own bytes back. Reading a main file also refreshes its backup, so the
    // missing backup below shows that this run did not read it.
    ASSERT_TRUE(testsupport::writeFile(file("userlevels1.bin"), bytes("userlevels1.bin")));
    EXPECT_EQ(user->getLevel(5), first);
    EXPECT_EQ(user->getLevel(1)->getScore(), 3);
    EXPECT_FALSE(testsupport::fileExists(file("userlevelsbk1.bin")));

    // An empty array counts as no data, and its backup is not refreshed from it.
    DataManager::destroyInstance();
    // Level 150 belongs to file 2. The file is prepared while no DataManager exists, so the new
    // instance meets it on first access.
    ASSERT_TRUE(quillo2d::QLKeyedArchiver::archiveArrayToFile(quillo2d::QLArray::create(), file("userlevels2.bin"),
                                                              kGameEncryptKey));
    ASSERT_TRUE(testsupport::writeFile(file("userlevelsbk2.bin"), "old backup"));
    EXPECT_EQ(DataManager::currentUser()->getLevel(150)->getScore(), 0);
    EXPECT_EQ(bytes("userlevelsbk2.bin"), "old backup");
}

TEST_F(RecordsTest, UnlockingAndItsReport) {
    std::vector<int> reported;
    UserData::setUserLevelReporter([&](int level) { reported.push_back(level); });
    UserData* user = DataManager::currentUser();
    // Passing level 7 gives 8; not passing leaves 7 but still reports it, and values below 1 are
    // raised to 1. At 1500 and above nothing further unlocks and nothing is reported, while 1499
    // may still take the last step.
    struct Case { int unlocked; bool passed; int after; bool reports; } cases[] = {
        {7, true, 8, true}, {7, false, 7, true}, {0, false, 1, true}, {-4, false, 1, true},
        {1500, true, 1500, false}, {1600, true, 1600, false}, {1499, true, 1500, true},
    };
    for (const auto& c : cases) {
        quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
        coder->encodeIntForKey(c.unlocked, UserData::kCoderKeyUnlockedLevelID);
        user->initWithCoder(coder);
        // Scores 0 explicitly when not passed, so the second case cannot pick up the 1 that the
        // first gave level 7. Numbers below 1 have no level to score.
        if (c.unlocked >= 1) user->getLevel(c.unlocked)->setScore(c.passed ? 1 : 0);
        reported.clear();
        user->checkUnlockLevel();
        EXPECT_EQ(user->getUnlockedLevelID(), c.after) << c.unlocked;
        EXPECT_EQ(reported, c.reports ? std::vector<int>{c.after} : std::vector<int>{}) << c.unlocked;
    }
    user->setUnlockLevel();
    EXPECT_EQ(user->getUnlockedLevelID(), 1500);
}

TEST_F(RecordsTest, PropsOfANewPlayerAndOfASavedOneThatUsedThemUp) {
    UserData* user = DataManager::currentUser();
    PropData* props = user->getPropData();
    EXPECT_EQ(props->getCountByType(kPropTypeMagic), 3);
    EXPECT_EQ(props->getCountByType(kPropTypeShuffle), 3);
    EXPECT_EQ(props->getCountByType(kPropTypeHint), 10);
    EXPECT_EQ(props->getCountByType(kPropTypeUndo), 10);
    EXPECT_EQ(props->getCountByType(0), 0);
    EXPECT_EQ(props->getCountByType(5), 0);

    // A saved player without key "d" has no props left at all.
    for (PropType type : {kPropTypeMagic, kPropTypeShuffle, kPropTypeHint, kPropTypeUndo})
        props->deleteProp(type, props->getCountByType(type));
    EXPECT_TRUE(props->isEmpty());
    DataManager::saveUserData();
    // An empty prop record is left out of the file. The reader has to take the missing key as zero
    // props; giving the new player's 3, 3, 10 and 10 instead would refill them at a restart.
    EXPECT_EQ(tree(file("userdata.bin")).find("\"d\""), std::string::npos);
    restart();
    EXPECT_TRUE(DataManager::currentUser()->getPropData()->isEmpty());
}

TEST_F(RecordsTest, PropsAreBoughtOnlyWithEnoughCoins) {
    UserData* user = DataManager::currentUser();
    PropData* props = user->getPropData();
    // updateCoins adds to the balance, so 1199 and then 1 more reach exactly the price of 1200.
    // One coin short changes neither coins nor props; an exact match buys.
    user->updateCoins(1199);
    props->addProp(kPropTypeShuffle, 3, 1200);
    EXPECT_EQ(user->getCoins(), 1199);
    EXPECT_EQ(props->getShuffleCount(), 3);
    user->updateCoins(1);
    props->addProp(kPropTypeShuffle, 3, 1200);
    EXPECT_EQ(user->getCoins(), 0);
    EXPECT_EQ(props->getShuffleCount(), 6);
    props->addProp(kPropTypeHint, 2, 0); // a reward: no coins asked
    EXPECT_EQ(props->getHintCount(), 12);

    // deleteProp is all or nothing: asking 4 of 3 takes none. updateUndoCount instead applies the
    // change and stops at 0.
    props->deleteProp(kPropTypeMagic, 4);
    EXPECT_EQ(props->getMagicCount(), 3) << "fewer than asked: nothing";
    props->deleteProp(kPropTypeMagic, 3);
    EXPECT_EQ(props->getMagicCount(), 0);
    props->updateUndoCount(-100);
    EXPECT_EQ(props->getUndoCount(), 0) << "clamped at 0";
    user->updateCoins(-50);
    EXPECT_EQ(user->getCoins(), -50) << "coins have no lower bound";
}

// The test moves the clock by setting m_now and runs nothing in between, so a change of day has to
// be noticed when a counter is asked for. The cool time is 0 while videos remain, then the seconds
// until midnight: 43200 at noon.
TEST_F(RecordsTest, VideoCountersRestartAtLocalMidnight) {
    VideoData* video = DataManager::currentUser()->getVideoData();
    EXPECT_EQ(video->shopRemain(), 2);
    EXPECT_EQ(video->getShopCoolTime(), 0);
    video->shopWatchSuccess();
    video->shopWatchSuccess();
    EXPECT_EQ(video->shopRemain(), 0);
    EXPECT_EQ(video->getShopCoolTime(), 12 * 3600);
    m_now = kNoon + 12 * 3600 - 1; // 23:59:59 the same day
    EXPECT_EQ(video->shopRemain(), 0);
    EXPECT_EQ(video->getShopCoolTime(), 1);
    m_now = kNoon + 12 * 3600; // midnight
    EXPECT_EQ(video->shopRemain(), 2);
    EXPECT_EQ(video->getShopWatchedCount(), 0);

    // The four prop counts share one time stamp: a later day clears them together.
    m_now = kNoon;
    video->propWatchSuccess(kPropTypeMagic);
    video->propWatchSuccess(kPropTypeHint);
    EXPECT_EQ(video->propRemain(kPropTypeMagic), 4);
    EXPECT_EQ(video->propRemain(9), 0);
    m_now = kNoon + 86400;
    EXPECT_EQ(video->propRemain(kPropTypeHint), 5);
    EXPECT_EQ(video->getPropMagicWatchedCount(), 0);

    // A clock set back to another day counts as another day too.
    video->loseWatchSuccess();
    EXPECT_TRUE(video->getLoseWatchedInLevel());
    EXPECT_EQ(video->loseRemain(), 4);
    // The last video was stamped a day after kNoon, so this is two days earlier. A check for a
    // later day would miss it; a check for a different day gives the 5 back.
    m_now = kNoon - 86400;
    EXPECT_EQ(video->loseRemain(), 5);

    struct Reward { PropType type; int props; } rewards[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {0, 0}, {5, 0}};
    for (const auto& r : rewards) EXPECT_EQ(video->getPropRewardNum(r.type), r.props) << r.type;
    // The fixed seed makes the 400 draws repeat from run to run. From 50 to 100 in steps of 5
    // there are 50 / 5 + 1 = 11 values, so 11 distinct ones that pass the range check cover each
    // possible reward.
    engine::reseedSharedRandomEngine(3);
    std::set<int> coins;
    for (int i = 0; i < 400; ++i) coins.insert(video->getShopRewardNum());
    EXPECT_EQ(coins.size(), 11u);
    for (int c : coins) EXPECT_TRUE(c >= 50 && c <= 100 && c % 5 == 0) << c;
}

TEST_F(RecordsTest, InterstitialMeterAndItsStoredForm) {
    VideoData* video = DataManager::currentUser()->getVideoData();
    // The meter carries over from step to step: 0 after level 14, 0.2 after losing 15, up 0.35 to
    // 0.55 after winning 30, up 0.45 to 1.0 after winning 31. Winning level 1 leaves it at 1.0.
    struct Step { int level; bool win; float meter; } steps[] = {
        {14, false, 0.0f}, {15, false, 0.2f}, {30, true, 0.55f}, {31, true, 1.0f}, {1, true, 1.0f},
    };
    for (const auto& s : steps) {
        video->updateInterstitialNum(s.level, s.win);
        EXPECT_NEAR(video->getInterstitialNum(), s.meter, 1e-6f) << s.level;
    }
    video->setRemoveAd(true);
    // With ads removed the meter ends at exactly 0 instead of the 1.0 reached above. The next part
    // therefore starts from 0, and one loss at level 15 stores 0.2f.
    video->updateInterstitialNum(40, true);
    EXPECT_EQ(video->getInterstitialNum(), 0.0f);

    // A float meter is stored widened to double.
    video->setRemoveAd(false);
    video->updateInterstitialNum(15, false);
    DataManager::saveUserData();
    const std::string text = tree(file("userdata.bin"));
    // The closing braces follow the meter directly: counters at 0 and a cleared ad flag are not
    // written, so the meter is the record's only entry.
    EXPECT_NE(text.find("\"c\": {\"QLCK\": \"QLC\", \"QLVK\": {\"c\": 0.20000000298023224}}"), std::string::npos) << text;
    restart();
    EXPECT_FLOAT_EQ(DataManager::currentUser()->getVideoData()->getInterstitialNum(), 0.2f);
}

TEST_F(RecordsTest, StatisticsAndVideoRecordsRoundTrip) {
    UserData* user = DataManager::currentUser();
    AchievementData* stats = user->getAchievementData();
    stats->setBestScore(900);
    stats->setWinCount(4);
    stats->setTotalTime(3600);
    user->getVideoData()->shopWatchSuccess();
    user->getVideoData()->setRemoveAd(true);
    user->setWinLevelID(8);
    DataManager::saveUserData();
    restart();
    UserData* read = DataManager::currentUser();
    EXPECT_EQ(read->getAchievementData()->getBestScore(), 900);
    EXPECT_EQ(read->getAchievementData()->getWinCount(), 4);
    EXPECT_EQ(read->getAchievementData()->getTotalTime(), 3600);
    EXPECT_EQ(read->getVideoData()->getShopWatchedCount(), 1);
    EXPECT_DOUBLE_EQ(read->getVideoData()->getShopWatchedTime(), kNoon);
    EXPECT_TRUE(read->getVideoData()->getRemoveAd());
    EXPECT_EQ(read->getWinLevelID(), 0) << "not stored";
}

} // namespace
