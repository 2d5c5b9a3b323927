/*
 * Runs the hall map against prepared player records and checks, at chosen moments of stepped time,
 * its effects, the look of its level points, where the girl stands and what clicks and the back
 * key do. Tests that need progress write it with progress() before open(), then move time on with
 * frames() or seconds() and read the result through effects(), look() and expectGirlAt(). The
 * records, the recorded call log and DataConfig are shared by the whole process, so the fixture
 * resets state around each test, and a test that loops over whole launches repeats that reset
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "HallFixture.h"
#include "HallRecorder.h"
#include "app/config/DataConfig.h"
#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "engine/effects/Armature.h"
#include "engine/scene/Director.h"
#include "hall/dialogs/QuitLayer.h"
#include "hall/map/MainMapLayer.h"
#include "hall/tasks/MainTaskController.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"
#include "engine/base/FileUtils.h"

using namespace halltest;

namespace {

// An armature reduced to what the tests compare. The movement and z are needed besides the name
// because the unlock and glow effects use the same armature.
struct Effect {
    std::string name, movement;
    int z;
    bool operator==(const Effect& o) const { return name == o.name && movement == o.movement && z == o.z; }
};

// Must stay in the namespace of Effect: gtest finds it by argument-dependent lookup, and prints
// raw bytes in a failure without it.
std::ostream& operator<<(std::ostream& out, const Effect& e) {
    return out << "{" << e.name << " " << e.movement << " z" << e.z << "}";
}

// Looks only at direct children of the map container and keeps their order, so comparing two
// results also compares which effect comes first. Children that are not armatures are skipped.
std::vector<Effect> effects(MainMapLayer* hall) {
    std::vector<Effect> found;
    for (engine::Node* child : hall->getMapLayer()->getContainer()->getChildren()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        if (!armature) continue;
        found.push_back({armature->getArmatureName(), armature->getAnimation()->getCurrentMovementID(),
                         armature->getLocalZOrder()});
    }
    return found;
}

const Effect kAward{"MapAwardEffect", "MapAwardEffect", 6};
const Effect kUnlock{"LevelpointEffect", "Unlock", 4};
const Effect kGlow{"LevelpointEffect", "Normal", 1};

// A player whose newest unlocked level is U, every level below it passed.
void progress(int U, int R, int W, bool M) {
    // R, W and M go straight into the records, so a test can combine them freely with U, even
    // where ordinary play would not.
    UserData* user = DataManager::currentUser();
    if (U >= user->getTotalLevelNum()) {
        // This branch itself gives a score to level U alone, and only when W equals U. That is why
        // the 1500 cases expect a plain number on level 1499 and not a badge.
        user->setUnlockLevel();
        if (W == U) user->getLevel(U)->setScore(100);
    } else {
        // Unlocking is checked after each score, one level at a time. U = 6 scores levels 1 to 5;
        // U = 1 skips the loop and leaves a fresh player.
        for (int level = 1; level < U; ++level) {
            user->getLevel(level)->setScore(100);
            user->checkUnlockLevel();
        }
    }
    // Written last, so nothing the unlocking above does can replace these values.
    user->setUnLockedLevelIDRecord(R);
    user->setWinLevelID(W);
    user->setMaxLevelPassRecord(M);
}

// How a point looks: d disabled, l locked shadow, b badge shown, n number shown.
std::string look(MainMapLayer* hall, int level) {
    // Letters are added in the order d, then l or n, then b. A locked point reads "dl", an open
    // one "n", and a passed one only "b", because its number is hidden.
    MapLevelItem* item = hall->getLevelItem(level);
    if (!item) return "missing";
    std::string text;
    if (!item->isEnabled()) text += "d";
    if (item->getNumberLabel() && item->getNumberLabel()->isVisible()) text += item->hasLockedShadow() ? "l" : "n";
    if (item->getAward()) text += "b";
    return text;
}

class Hall : public HallTest {
protected:
    explicit Hall(Device device = Device::Phone) : HallTest(device) {}
    void SetUp() override {
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        HallTest::SetUp();
        // With consent given the terms note stays away. The back key test takes it back before
        // opening its hall.
        DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
        // Comes last so that the counts and positions read from the log cover only what the test
        // does.
        clearCalls();
    }
    void TearDown() override {
        HallTest::TearDown();
        // Forces the next test to load its configuration again. The test without map pages depends
        // on this, since it leaves an instance loaded from its own files.
        DataConfig::destroyInstance();
    }
    MainMapLayer* open() {
        engine::Scene* scene = runScene();
        MainMapLayer* hall = MainMapLayer::create();
        // ASSERT cannot be used in a function that returns a value, so a null hall is reported
        // here and each caller stops on it.
        EXPECT_NE(hall, nullptr);
        if (hall) scene->addChild(hall);
        return hall;
    }
    // The girl's expected place for a level. A level without a position is reported here, and the
    // comparison that follows then works with a default point.
    engine::Vec2 above(MainMapLayer* hall, int level) {
        engine::Vec2 at;
        EXPECT_TRUE(hall->levelMapPosition(level, &at)) << level;
        return at + engine::Vec2(0.0f, R(97));
    }
    void expectGirlAt(MainMapLayer* hall, const engine::Vec2& at, const std::string& when) {
        EXPECT_NEAR(hall->getGirl()->getPositionX(), at.x, 0.5f) << when;
        EXPECT_NEAR(hall->getGirl()->getPositionY(), at.y, 0.5f) << when;
    }
};

// 0.05 s at 60 frames per second: an event must fall within a window of 0.1 s, which leaves room
// for rounding in the summed frame times.
constexpr float kEdge = 3.0f / 60.0f; // the frames either side of a moment

} // namespace

TEST_F(Hall, BackFromWinningTheNewestLevelAwardsUnlocksAndWalks) {
    // Level 5 has just been won and level 6 is open, but the recorded unlock is still 5. This gap
    // between U and R, together with the win, starts the whole show.
    progress(6, 5, 5, false);
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(1);
    expectGirlAt(hall, above(hall, 5), "start");
    EXPECT_TRUE(effects(hall).empty());
    // The records already hold the win, but the hall holds the picture back: 5 has no badge and 6
    // still looks locked until their moments come, while 4, passed earlier, has its badge at once.
    EXPECT_EQ(look(hall, 5), "n");
    EXPECT_EQ(look(hall, 6), "dl");
    EXPECT_EQ(look(hall, 7), "dl");
    EXPECT_EQ(look(hall, 4), "b");

    // Times count from the opening. The award starts at 1.0 s, the badge lands at 1.6 s, the
    // unlock effect replaces the award at 2.5 s, level 6 opens at 3.0 s, and the glow starts at
    // 5.5 s after the unlock effect has gone.
    struct Moment {
        float at;
        std::vector<Effect> before, after;
        std::string look5Before, look5After, look6Before, look6After;
    } moments[] = {
        {1.0f, {}, {kAward}, "n", "n", "dl", "dl"},
        {1.6f, {kAward}, {kAward}, "n", "b", "dl", "dl"},
        {2.5f, {kAward}, {kUnlock}, "b", "b", "dl", "dl"},
        {3.0f, {kUnlock}, {kUnlock}, "b", "b", "dl", "n"},
        {5.5f, {}, {kGlow}, "b", "b", "n", "n"},
    };
    // The frame already run above counts as elapsed time.
    float now = 1.0f / 60.0f;
    for (const auto& m : moments) {
        std::string name = "t=" + std::to_string(m.at);
        // Steps to just before the moment. The first step is 1.0 - 0.05 - 1/60, about 0.93 s; the
        // second is 1.6 - 0.05 - 1.05 = 0.5 s.
        seconds(m.at - kEdge - now);
        EXPECT_EQ(effects(hall), m.before) << name << " before";
        EXPECT_EQ(look(hall, 5), m.look5Before) << name << " before";
        EXPECT_EQ(look(hall, 6), m.look6Before) << name << " before";
        seconds(2 * kEdge);
        now = m.at + kEdge;
        EXPECT_EQ(effects(hall), m.after) << name << " after";
        EXPECT_EQ(look(hall, 5), m.look5After) << name << " after";
        EXPECT_EQ(look(hall, 6), m.look6After) << name << " after";
        // The exact comparison works because the table holds the same literal. The walk fits
        // between two moments: from 3.05 s this steps 2.0 s to 5.05 s, leaving 0.4 s to the check
        // before 5.5 s.
        if (m.at == 3.0f) {
            expectGirlAt(hall, above(hall, 5), "before the walk");
            seconds(5.0f - now + kEdge);
            now = 5.0f + kEdge;
            expectGirlAt(hall, above(hall, 6), "after the walk");
        }
    }
    // About 5.85 s after opening, the girl has left her resting height and begun to bob.
    seconds(0.3f);
    EXPECT_GT(hall->getGirl()->getPositionY(), above(hall, 6).y + 1.0f) << "bobbing";
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_NE(shot("Hall_after_win_phone"), "");
}

TEST_F(Hall, OpeningsWithoutANewUnlock) {
    struct Case {
        // The rows cover a first launch, a replay of an old level, a record that lags behind
        // without a win, and the last level just passed. That last one gets the award but no
        // unlock or walk, and with M set not even the award.
        int U, R, W;
        bool M;
        std::vector<Effect> atOnce, after1s, after3s;
        std::vector<std::pair<int, std::string>> looksAtOnce, looksLater;
    } cases[] = {
        {1, 0, 0, false, {kGlow}, {kGlow}, {kGlow}, {{1, "n"}, {2, "dl"}, {3, "dl"}}, {{1, "n"}}},
        {6, 6, 3, false, {kGlow}, {kGlow}, {kGlow}, {{3, "b"}, {5, "b"}, {6, "n"}, {7, "dl"}}, {{6, "n"}}},
        {6, 2, 0, false, {kGlow}, {kGlow}, {kGlow}, {{5, "b"}, {6, "n"}, {7, "dl"}}, {{6, "n"}}},
        {1500, 1500, 1500, false, {}, {kAward}, {kGlow}, {{1500, "n"}, {1499, "n"}}, {{1500, "b"}}},
        {1500, 1500, 1500, true, {kGlow}, {kGlow}, {kGlow}, {{1500, "b"}}, {{1500, "b"}}},
    };
    for (const auto& c : cases) {
        // gtest has already set up once before the loop and tears down once after it, so each case
        // first ends the previous setup and the calls stay paired.
        TearDown();
        SetUp();
        progress(c.U, c.R, c.W, c.M);
        std::string name = "U" + std::to_string(c.U) + " R" + std::to_string(c.R) + " W" + std::to_string(c.W) +
                           (c.M ? " M" : "");
        MainMapLayer* hall = open();
        ASSERT_NE(hall, nullptr) << name;
        frames(1);
        expectGirlAt(hall, above(hall, c.U), name);
        EXPECT_EQ(effects(hall), c.atOnce) << name;
        for (const auto& l : c.looksAtOnce) {
            EXPECT_EQ(look(hall, l.first), l.second) << name << " level " << l.first;
        }
        // About 1.07 s after opening, just past the start of the award at 1.0 s. The later check
        // comes at about 3.07 s, when the glow has taken over.
        seconds(1.0f + kEdge);
        EXPECT_EQ(effects(hall), c.after1s) << name;
        seconds(2.0f);
        EXPECT_EQ(effects(hall), c.after3s) << name;
        for (const auto& l : c.looksLater) {
            EXPECT_EQ(look(hall, l.first), l.second) << name << " level " << l.first;
        }
        // Only x is compared, because by now the bobbing moves her up and down.
        EXPECT_NEAR(hall->getGirl()->getPositionX(), above(hall, c.U).x, 0.5f) << name << ": stays above U";
        if (c.U == 1) {
            ASSERT_TRUE(framesUntilPagesLoaded());
            EXPECT_NE(shot("Hall_first_launch_phone"), "");
        }
    }
}

TEST_F(Hall, NumbersShrinkFromLevel100AndScaleFromLevel1000) {
    runScene();
    struct Case {
        // Each pair sits on the two sides of a limit: 99 and 100 change the font size, 999 and
        // 1000 keep the font and change the scale.
        int level;
        float font, scale;
    } cases[] = {{99, 100, 1.0f}, {100, 85, 1.0f}, {999, 85, 1.0f}, {1000, 85, 0.85f}};
    for (const auto& c : cases) {
        MapLevelItem* item = MapLevelItem::create(c.level, nullptr);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getNumberLabel(), nullptr);
        // The expected size is cut to a whole number before it is compared.
        EXPECT_FLOAT_EQ(item->getNumberLabel()->getFontSize(), static_cast<float>(static_cast<int>(R(c.font))))
            << c.level;
        EXPECT_FLOAT_EQ(item->getNumberLabel()->getScale(), c.scale) << c.level;
    }
}

TEST_F(Hall, APageScrolledOutAndBackShowsTheSamePoints) {
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(2);
    MapLevelItem* first = hall->getLevelItem(1);
    ASSERT_NE(first, nullptr);
    quillo2d::QLMapLayer* map = hall->getMapLayer();
    float pageHeight = map->getPageSize().height;
    // Twenty page heights put the first page far out of view, so it is hidden rather than merely
    // moved.
    map->setContentOffset(engine::Vec2(0.0f, -pageHeight * 20), false);
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_FALSE(first->isVisible()) << "hidden with its page";
    map->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    ASSERT_TRUE(framesUntilPagesLoaded());
    // The same pointer shows that the point was kept and hidden with its page, not built again.
    EXPECT_EQ(hall->getLevelItem(1), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(Hall, StartingALevelGoesOnceAndReportsTheLevelBeforeTheClick) {
    progress(7, 0, 3, false);
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(1);
    hall->onClickStartButton();
    EXPECT_TRUE(hall->isStarting());
    // Both of these presses come while the hall is already starting a level and must have no
    // effect. The counts of one below prove it.
    hall->onClickStartButton();
    hall->mapPageDidPressLevelItem(hall->getLevelItem(2));
    UserData* user = DataManager::currentUser();
    // Starting brings the unlock record up from 0 to 7 and clears the win of level 3, so the next
    // hall does not repeat the show for them.
    EXPECT_EQ(user->getUnLockedLevelIDRecord(), 7);
    EXPECT_EQ(user->getWinLevelID(), 0);
    EXPECT_FALSE(user->getMaxLevelPassRecord());
    std::string log = calls();
    EXPECT_EQ(occurrences(log, "UmengManager.startLevel("), 1u) << log;
    size_t start = log.find("UmengManager.startLevel(7)");
    size_t click = log.find("HallClickEvent, [QuickStartButton], [ClickCount]");
    // Both must be found before the order is compared: npos is the largest size_t, so a missing
    // click would otherwise pass as coming later.
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(click, std::string::npos) << log;
    EXPECT_LT(start, click);
    EXPECT_EQ(occurrences(log, "HallClickEvent"), 1u) << log;
}

TEST_F(Hall, ReplayingThePassedLastLevelSetsTheMark) {
    progress(1500, 0, 0, false);
    // With W at 0, progress() gives the last level no score, so it is marked as passed here.
    DataManager::currentUser()->getLevel(1500)->setScore(10);
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(1);
    hall->mapPageDidPressLevelItem(hall->getLevelItem(1500));
    EXPECT_TRUE(DataManager::currentUser()->getMaxLevelPassRecord());
    EXPECT_NE(calls().find("HallClickEvent, [LevelPointButton], [ClickCount]"), std::string::npos) << calls();
}

TEST_F(Hall, BackKeyWaitsForTasksThenGoesToTheDialogThenOpensQuit) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(false);
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    // open() does not make this call. Here it brings the hall to the state after its entrance,
    // where the note task runs.
    hall->onEnterTransitionDidFinish();
    seconds(1.0f);
    quillo2d::QLAlertBase* note = hall->getAlert();
    ASSERT_NE(note, nullptr) << "the note opens";
    EXPECT_FALSE(hall->getTaskController()->isCompletedAllTasks());
    releaseKey();
    seconds(1.0f);
    EXPECT_EQ(hall->getAlert(), note) << "ignored while the note task runs";

    // Accepting ends the task; then the key goes to a dialog that is open, else opens the quit dialog.
    engine::Node* accept = nullptr;
    // Ends on the last child of the menu, which must be the accept button for the tap to work.
    for (engine::Node* child : note->getMenu()->getChildren()) accept = child;
    ASSERT_NE(accept, nullptr);
    tapNode(accept);
    seconds(1.0f);
    EXPECT_EQ(hall->getAlert(), nullptr);
    EXPECT_TRUE(hall->getTaskController()->isCompletedAllTasks());
    releaseKey();
    seconds(1.0f);
    auto* quit = dynamic_cast<QuitLayer*>(hall->getAlert());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(hall->getChildrenCount(), 4u) << "map, two bars and one dialog: the key was handled once";
    // The same key that opened the dialog now closes it and must not open a second one.
    releaseKey();
    seconds(1.0f);
    EXPECT_EQ(hall->getAlert(), nullptr) << "the key went to the quit dialog, which closed";
}

namespace {
// Repeats the setup on the tablet frame, where positions have to hold for another screen shape.
class TabletHall : public Hall {
protected:
    TabletHall() : Hall(Device::Tablet) {}
};
} // namespace

TEST_F(TabletHall, FirstLaunchStandsOnLevelOne) {
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(1);
    expectGirlAt(hall, above(hall, 1), "tablet");
    EXPECT_EQ(look(hall, 1), "n");
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_NE(shot("Hall_first_launch_tablet"), "");
}

TEST_F(Hall, WithoutMapPagesTheGirlStaysAtTheOriginAndNoEffectRuns) {
    // Map files that name no page: no level has a point.
    static testsupport::ScratchFolder* folder = new testsupport::ScratchFolder("hall-no-pages");
    // An empty object is valid JSON, so the files load but describe no page.
    for (const char* name : {"info.json", "0.json", "1.json"})
        ASSERT_TRUE(testsupport::writeFile(folder->file(std::string("Config/MapPages/") + name), "{}"));
    // Placed in front of the other search paths, so these files are found before the real ones of
    // the same name.
    engine::FileUtils::getInstance()->addSearchPath(folder->path(), true);
    // An instance loaded earlier would keep the real pages, so it is dropped and loaded again
    // through the new path.
    DataConfig::destroyInstance();
    DataConfig::sharedInstance()->decrypt();
    // The records that start the full show in the winning test, so its absence here comes from the
    // missing points alone.
    progress(6, 5, 5, false);
    MainMapLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    frames(1);
    EXPECT_EQ(hall->getGirl()->getPosition(), engine::Vec2::ZERO);
    // Longer than the 5.5 s the full show takes to reach its glow.
    seconds(6.0f);
    EXPECT_EQ(hall->getGirl()->getPosition(), engine::Vec2::ZERO) << "no walk and no bob";
    EXPECT_TRUE(effects(hall).empty());
    ASSERT_FALSE(hall->getPageItems().empty()) << "the shown pages are cached, empty";
    int page = hall->getPageItems().begin()->first;
    MapPageItems* items = hall->getPageItems().at(page);
    EXPECT_TRUE(items->getLevelItems().empty());
    // Showing the page again must return the cached empty entry; a new pointer would mean another
    // lookup each time the page scrolls in.
    hall->mapLayerWillShowPage(hall->getMapLayer(), page);
    EXPECT_EQ(hall->getPageItems().at(page), items) << "a page without configuration is looked up once";
    // The search paths belong to the whole process. Without this step later tests would find the
    // empty map files too.
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    paths.erase(std::remove(paths.begin(), paths.end(), folder->path()), paths.end());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}
