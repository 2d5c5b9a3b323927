/*
 * Drives the level editors through real scenes and touches: the deal editor, the level list and
 * the test play of an edited level. A typical test writes level files to a scratch folder, lets
 * EditLevelsManager read them, opens a screen with show() and then drags, taps or calls the button
 * actions directly. The manager is a singleton shared by the screens, so the files have to be in
 * place before its first use after destroyInstance(). Screens reached through a fade are fetched
 * with afterFade(), because the old layer is no longer the running one. Pool card i carries card
 * ID i + 1, and ID 0 means no identity.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/records/AchievementData.h"
#include "app/records/DataManager.h"
#include "app/records/FileConfig.h"
#include "app/records/Level.h"
#include "app/records/UserData.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "game/rules/GameTopData.h"
#include "game/screen/dialogs/WinLayer.h"
#include "game/table/CardNode.h"
#include "GameScreenFixture.h"
#include "platform/PlatformTestSupport.h"
#include "support/ScratchFolder.h"
#include "tools/editors/EditGameLayer.h"
#include "tools/editors/EditLevelLayer.h"
#include "tools/editors/EditLevelListLayer.h"
#include "tools/editors/EditLevelsManager.h"
#include "tools/editors/ResetConfirmLayer.h"

namespace {

// The card list is empty, so an editor opened on such a level starts with no card placed and all
// 52 in the pool.
std::string levelJson(int id) { return "{\"id\":" + std::to_string(id) + ",\"cardIDs\":[]}"; }

// The game screen's stage with a shipped-deal folder of its own and a store counted afresh.
class EditorScreens : public screentest::GameScreenTest {
protected:
    // The store is destroyed last, after the search path is in place, so the next sharedInstance()
    // call builds one that sees this test's folder. A store left from an earlier test would keep
    // that test's levels.
    void SetUp() override {
        GameScreenTest::SetUp();
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        engine::FileUtils::getInstance()->addSearchPath(m_shipped.path(), true);
        EditLevelsManager::destroyInstance();
    }
    // Dropping the store here keeps edited configurations from reaching the next test.
    void TearDown() override {
        EditLevelsManager::destroyInstance();
        GameScreenTest::TearDown();
    }
    // Both ends are included: ship(1, 3) writes three files. Call it before the first
    // sharedInstance() of the test, since files written later may be absent from the store's
    // count.
    void ship(int from, int to) {
        for (int level = from; level <= to; ++level)
            m_shipped.write("ConfigDev/Levels/Level_" + std::to_string(level) + ".json", levelJson(level));
    }
    // Puts a scene on the director and returns its layer of type T, or nullptr when the scene has
    // no such direct child. Callers check the result before using it.
    template <typename T>
    T* show(engine::Scene* scene) {
        // The director takes its first scene through runWithScene(); once one is running, a
        // further scene has to replace it.
        if (director()->getRunningScene()) {
            director()->replaceScene(scene);
        } else {
            director()->runWithScene(scene);
        }
        // The switch takes effect on the next frame, so without this step running() would still
        // search the old scene.
        frames(1);
        return running<T>();
    }
    // Looks at direct children only and returns the first one that casts to T. A layer nested
    // deeper is not found.
    template <typename T>
    T* running() const {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // After a fade of 0.5 s the next scene runs.
    template <typename T>
    T* afterFade() {
        // 0.6 s passes the 0.5 s fade with a small margin; checking earlier would find the
        // transition and not the new scene.
        seconds(0.6f);
        return running<T>();
    }
    // Only levels 1 to 3 are written, so the argument must lie in that range. ship() comes before
    // sharedInstance() for the reason given there.
    EditLevelLayer* openEditor(int level) {
        ship(1, 3);
        EditLevelCfg* cfg = EditLevelsManager::sharedInstance()->getLevelCfg(level);
        return show<EditLevelLayer>(EditLevelLayer::scene(cfg));
    }
    // A point on pool card i's left strip, which no higher card of its fan covers.
    static engine::Vec2 poolPoint(EditLevelLayer* editor, int i) {
        // The rectangle is read afresh on each call, because cards move. On a card 80 wide the
        // point lies 10 in from the left edge, at half height.
        engine::Rect rect = editor->cardRect(editor->getPoolCard(i));
        return engine::Vec2(rect.getMinX() + rect.size.width / 8.0f, rect.getMidY());
    }
    // Takes the plate's position as the middle of its top edge and goes down half the height. The
    // sum is made in the parent's space and only then converted, as touches use world coordinates.
    static engine::Vec2 plateCentre(engine::LayerColor* plate) {
        return plate->getParent()->convertToWorldSpace(
            plate->getPosition() - engine::Vec2(0.0f, plate->getContentSize().height / 2.0f));
    }
    // All three events carry touch ID 1, so they form one gesture. The end repeats the point of
    // the move, so the drop is judged where the card was last dragged.
    static void drag(const engine::Vec2& from, const engine::Vec2& to) {
        touchBegan(1, from.x, from.y);
        touchMoved(1, to.x, to.y);
        touchEnded(1, to.x, to.y);
    }
    // Takes a pool index from 0 to 51, not a card ID, and a column from 0 to 6. Both points are
    // worked out before the touch begins.
    static void dropOnColumn(EditLevelLayer* editor, int pool, int column) {
        drag(poolPoint(editor, pool), plateCentre(editor->getQueuePlate(column)));
    }
    // The error code overload keeps a folder failure from throwing. Callers compare the result
    // with an empty string to see whether a picture was written.
    static std::string toolShot(const std::string& name) {
        std::error_code ignored;
        std::filesystem::create_directories(screenshotFolder() + "tools", ignored);
        return screenshot("tools/" + name);
    }
    // As a member it exists before SetUp() asks for its path and lives until after TearDown().
    testsupport::ScratchFolder m_shipped{"shipped"};
};

// Column c holds c + 1 entries and starts at c * (c + 1) / 2. Column 3 therefore starts at 6 and
// ends at 9, and column 6 runs from 21 to 27, the last of the 28 indices.
TEST_F(EditorScreens, TableauListIndicesBelongToTheirColumns) {
    const int columns[28] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6};
    for (int index = 0; index < 28; ++index) EXPECT_EQ(EditLevelLayer::getQueueColumn(index), columns[index]) << index;
}

TEST_F(EditorScreens, DropsFillAColumnFromItsExposedCardDownAndAFifthFliesBack) {
    EditLevelLayer* editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    // Pool cards 10 to 13 have IDs 11 to 14. The first lands on index 9 and the fourth on index 6,
    // which fills the column. Each placed card is hidden in the pool and shown by the column's own
    // node.
    for (int k = 0; k < 4; ++k) {
        dropOnColumn(editor, 10 + k, 3);
        EXPECT_FALSE(editor->getPoolCard(10 + k)->isVisible()) << k;
        CardNode* filled = editor->getQueueCard(9 - k); // column 3 holds list indices 6 to 9
        EXPECT_TRUE(filled->getIsForward()) << k;
        EXPECT_EQ(filled->getCardID(), 11 + k) << k;
    }
    // The resting position has to be read before the drag, since the drag moves this same node.
    CardNode* fifth = editor->getPoolCard(20);
    engine::Vec2 home = fifth->getPosition();
    dropOnColumn(editor, 20, 3);
    // Right after the refused drop the card is still on its way: visible, away from home and
    // raised above its neighbours.
    EXPECT_TRUE(fifth->isVisible());
    EXPECT_NE(fifth->getPosition(), home);
    EXPECT_EQ(fifth->getLocalZOrder(), EditLevelLayer::kSelectedZOrder);
    // The flight ends within 0.12 s. The card must then get back its pool index as z order, or it
    // would go on covering the cards after it in the fan.
    seconds(0.12f);
    EXPECT_EQ(fifth->getPosition(), home);
    EXPECT_EQ(fifth->getLocalZOrder(), 20);
    EXPECT_NE(toolShot("DealEditor"), "");
}

// Covers the ways a slot can be face up. A placed card has an ID from 1 to 52, while a random slot
// is face up with ID 0, so the face and the ID must be read together.
TEST_F(EditorScreens, ATapReturnsAPlacedCardAndRandomSlotsHaveNoIdentity) {
    EditLevelLayer* editor = openEditor(1);
    dropOnColumn(editor, 5, 0);
    // The heap fills from its last slot down: pool card 7 goes to slot 23 with ID 8, and the
    // random slot pushed later goes to 22.
    drag(poolPoint(editor, 7), plateCentre(editor->getHeapPlate()));
    ASSERT_TRUE(editor->getQueueCard(0)->getIsForward());
    ASSERT_TRUE(editor->getHeapCard(23)->getIsForward());
    EXPECT_EQ(editor->getHeapCard(23)->getCardID(), 8);

    // The slot's rectangle is taken while the card lies there; the tap returns pool card 5 and
    // sets the slot back to face down with ID 0.
    engine::Rect placed = editor->cardRect(editor->getQueueCard(0));
    tap(placed.getMidX(), placed.getMidY());
    EXPECT_FALSE(editor->getQueueCard(0)->getIsForward());
    EXPECT_EQ(editor->getQueueCard(0)->getCardID(), 0);
    EXPECT_TRUE(editor->getPoolCard(5)->isVisible());

    // Column 1 holds indices 1 and 2, and the exposed end is filled first, so the random slot
    // appears at index 2.
    editor->queuePushRandomCardAction(nullptr, 1);
    editor->heapPushRandomCardAction(nullptr);
    EXPECT_TRUE(editor->getQueueCard(2)->getIsForward());
    EXPECT_EQ(editor->getQueueCard(2)->getCardID(), 0);
    EXPECT_TRUE(editor->getHeapCard(22)->getIsForward());
    // A tapped random slot only turns face down: no pool card comes back.
    engine::Rect slot = editor->cardRect(editor->getQueueCard(2));
    tap(slot.getMidX(), slot.getMidY() - slot.size.height / 4.0f);
    EXPECT_FALSE(editor->getQueueCard(2)->getIsForward());
    int visible = 0;
    for (int i = 0; i < 52; ++i) visible += editor->getPoolCard(i)->isVisible() ? 1 : 0;
    // Only pool card 7 is still out, in the heap. Card 5 came back and the random slots took
    // nothing from the pool, which leaves 52 - 1 = 51.
    EXPECT_EQ(visible, 51);
}

TEST_F(EditorScreens, SavedListsHoldTheLayoutThenThePool) {
    EditLevelLayer* editor = openEditor(2);
    EditLevelCfg* cfg = editor->getLevelCfg();
    // The list is given one stale entry first, so the empty result shows that save() replaced it
    // and did not just leave an empty list alone. An editor with nothing placed saves no entries,
    // not 52 unplaced ones.
    cfg->setCardIDs(quillo2d::QLArray::create(quillo2d::QLNumber::create(5), nullptr));
    EXPECT_TRUE(editor->save());
    EXPECT_TRUE(cfg->getCardIDs()->empty());

    // The two cards land on indices 27 and 26, the end of column 6. The random slot goes to index
    // 5, the end of column 2.
    dropOnColumn(editor, 0, 6);
    dropOnColumn(editor, 1, 6);
    editor->queuePushRandomCardAction(nullptr, 2);
    ASSERT_TRUE(editor->save());
    quillo2d::QLArray* ids = cfg->getCardIDs();
    // The list has 28 tableau entries, 24 heap entries and the 50 cards still in the pool, 102 in
    // all. Random and empty positions are both stored as 0, so they use up no pool card.
    ASSERT_EQ(ids->size(), 28 + 24 + 50);
    EXPECT_EQ(quillo2d::QLArray::tryToGetIntValue(ids, 27), 1);
    EXPECT_EQ(quillo2d::QLArray::tryToGetIntValue(ids, 26), 2);
    EXPECT_EQ(quillo2d::QLArray::tryToGetIntValue(ids, 5), 0);
    // 53 flags let an ID from 1 to 52 be used as an index directly. Only the presence of IDs 3 to
    // 52 is checked, not their order.
    std::vector<bool> seen(53, false);
    for (long i = 52; i < ids->size(); ++i) seen[quillo2d::QLArray::tryToGetIntValue(ids, i)] = true;
    for (int id = 3; id <= 52; ++id) EXPECT_TRUE(seen[id]) << id;

    // Reopening shows the same placement, random slot and empty positions face down.
    EditLevelLayer* again = show<EditLevelLayer>(EditLevelLayer::scene(cfg));
    EXPECT_EQ(again->getQueueCard(27)->getCardID(), 1);
    EXPECT_EQ(again->getQueueCard(26)->getCardID(), 2);
    EXPECT_FALSE(again->getQueueCard(5)->getIsForward());
    EXPECT_FALSE(again->getPoolCard(0)->isVisible());
    EXPECT_TRUE(again->getPoolCard(2)->isVisible());

    // All 52 placed: exactly 52 entries, nothing drawn over an empty pool.
    for (int i = 0; i < 52; ++i) {
        // Cards placed before the save are hidden in the pool and must be skipped, or they would
        // be placed twice.
        if (!again->getPoolCard(i)->isVisible()) continue;
        bool done = false;
        for (int column = 0; column < 7 && !done; ++column) {
            // A column takes the card if any of its slots is face down. The tableau is filled
            // before the heap: 26 of the 50 remaining cards go there and the other 24 fill the
            // heap exactly.
            int start = column * (column + 1) / 2;
            for (int k = start; k <= start + column; ++k)
                if (!again->getQueueCard(k)->getIsForward()) done = true;
            if (done) again->poolCardToQueue(again->getPoolCard(i), column);
        }
        if (!done) again->poolCardToHeap(again->getPoolCard(i));
    }
    ASSERT_TRUE(again->save());
    EXPECT_EQ(cfg->getCardIDs()->size(), 52);
}

// Follows one placed card, pool card 3 at index 14, the exposed end of column 4, through a
// cancelled and a confirmed reset.
TEST_F(EditorScreens, ResetWaitsForTheConfirmationAndDoesNotSave) {
    EditLevelLayer* editor = openEditor(1);
    dropOnColumn(editor, 3, 4);
    ASSERT_TRUE(editor->save());
    std::string file = EditLevelsManager::sharedInstance()->getEditLevelCfgFile(1);
    // Taken after the save and before any reset, so the comparison at the end detects any write
    // the reset might make.
    std::string saved = testsupport::readFile(file);

    editor->resetAction(nullptr);
    frames(1);
    // The dialog is expected to be the editor's last child, that is, the one added most recently.
    auto* confirm = dynamic_cast<ResetConfirmLayer*>(editor->getChildren().back());
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(editor->getQueueCard(14)->getIsForward());
    EXPECT_NE(toolShot("ResetConfirm"), "");
    confirm->onClickCancelButton(nullptr);
    // Thirty frames give the dialog time to close and any reset time to show before the card is
    // checked.
    frames(30);
    EXPECT_TRUE(editor->getQueueCard(14)->getIsForward());

    editor->resetAction(nullptr);
    frames(1);
    // The second reset opens its own dialog, so the pointer is fetched again; the cancelled one
    // must not be used any more.
    confirm = dynamic_cast<ResetConfirmLayer*>(editor->getChildren().back());
    ASSERT_NE(confirm, nullptr);
    confirm->onClickConfirmButton(nullptr);
    frames(30);
    EXPECT_FALSE(editor->getQueueCard(14)->getIsForward());
    EXPECT_TRUE(editor->getPoolCard(3)->isVisible());
    EXPECT_EQ(testsupport::readFile(file), saved);
}

TEST_F(EditorScreens, AFailedSaveSaysSoAndKeepsTheShippedFlag) {
    EditLevelLayer* editor = openEditor(3);
    EditLevelCfg* cfg = editor->getLevelCfg();
    // The flag has to be true at the start, otherwise finding it still true after the failed save
    // would prove nothing.
    ASSERT_TRUE(cfg->getIsLoadFromBundle());
    std::string file = EditLevelsManager::sharedInstance()->getEditLevelCfgFile(3);
    std::filesystem::create_directories(file); // a folder where the file would go
    editor->saveAction(nullptr);
    platformtest::frame();
    EXPECT_TRUE(cfg->getIsLoadFromBundle());
    // SetUp() cleared the recorded calls, so the counts start at zero: one failure message and no
    // success message after the first attempt.
    EXPECT_EQ(platformtest::countCalls("保存失败"), 1u) << platformtest::calls();
    EXPECT_EQ(platformtest::countCalls("已保存"), 0u);

    // The folder is empty, so remove() can delete it, and the same path is then free for the file.
    // The second attempt differs from the first in nothing else.
    std::filesystem::remove(file);
    editor->saveAction(nullptr);
    platformtest::frame();
    EXPECT_FALSE(cfg->getIsLoadFromBundle());
    EXPECT_EQ(platformtest::countCalls("已保存"), 1u) << platformtest::calls();
}

TEST_F(EditorScreens, TheListShowsThreeLevelsARowAndMarksEditedOnes) {
    // 45 levels fill 15 rows exactly; the 46th needs a row of its own, which gives 16.
    struct Case { int levels, rows; } cases[] = {{45, 15}, {46, 16}};
    for (const Case& c : cases) {
        testsupport::ScratchFolder shipped("shipped");
        engine::FileUtils::getInstance()->addSearchPath(shipped.path(), true);
        for (int level = 1; level <= c.levels; ++level)
            shipped.write("ConfigDev/Levels/Level_" + std::to_string(level) + ".json", levelJson(level));
        // The store counted the previous case's levels, so it is dropped once the new files are
        // written and before the list asks for them.
        EditLevelsManager::destroyInstance();
        EditLevelListLayer* list = show<EditLevelListLayer>(EditLevelListLayer::scene());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->tableLayerNumberOfRows(list->getTable()), c.rows) << c.levels;
        auto* last = dynamic_cast<EditLevelListCell*>(list->tableLayerCellForRow(list->getTable(), c.rows - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->button1()->isVisible());
        // In the last row, 45 levels leave all three buttons in use, while 46 leave a remainder of
        // 1 and only the first button shows.
        EXPECT_EQ(last->button2()->isVisible(), c.levels % 3 != 1) << c.levels;
        EXPECT_EQ(last->button3()->isVisible(), c.levels % 3 == 0) << c.levels;
    }
    // The store still holds the 46 levels of the second case, which is why the level created below
    // becomes number 47. Saving level 7 is enough to mark it as edited; level 8 is not saved and
    // keeps the plain title.
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    ASSERT_TRUE(store->saveLevelCfg(store->getLevelCfg(7)));
    EXPECT_EQ(EditLevelListCellButton::titleFor(store->getLevelCfg(7)), "关卡7(已编辑)");
    EXPECT_EQ(EditLevelListCellButton::titleFor(store->getLevelCfg(8)), "关卡8");
    EditLevelListLayer* list = show<EditLevelListLayer>(EditLevelListLayer::scene());
    EXPECT_NE(toolShot("LevelList"), "");

    // A new level gets the next number and opens in its editor.
    list->createNewLevelAction(nullptr);
    EditLevelLayer* editor = afterFade<EditLevelLayer>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getLevelCfg()->getLevelID(), 47);
    EXPECT_EQ(store->totalCount(), 47);
}

TEST_F(EditorScreens, CellsAreReusedOverALongList) {
    ship(1, 1500);
    EditLevelListLayer* list = show<EditLevelListLayer>(EditLevelListLayer::scene());
    ASSERT_EQ(list->tableLayerNumberOfRows(list->getTable()), 500);
    // The table holds far fewer cells than its 500 rows. A cell for each row would break the upper
    // bound of 100.
    size_t visible = list->getTable()->getVisibleCellCount();
    EXPECT_GT(visible, 0u);
    EXPECT_LT(visible, 100u);
    // A row asked for again while a cell waits for reuse comes back in that cell.
    auto* first = dynamic_cast<EditLevelListCell*>(list->tableLayerCellForRow(list->getTable(), 400));
    ASSERT_NE(first, nullptr);
    // Rows count from 0 and levels from 1, so the first button of row 400 shows level 400 * 3 + 1
    // = 1201.
    EXPECT_EQ(first->button1()->getLevelCfg()->getLevelID(), 1201);
}

TEST_F(EditorScreens, TestPlayScoresAndCoins) {
    // The second and third rows differ only in moves: 103 instead of 100 lowers the score from
    // 1547 to 1541. A raw score of 0 stays 0 and does not go negative.
    struct Score { int raw, time, moves, score; } scores[] = {{100, 0, 0, 667}, {500, 120, 100, 1547}, {500, 120, 103, 1541}, {0, 50, 10, 0}};
    for (const Score& s : scores)
        EXPECT_EQ(EditGameLayer::editScore(s.raw, s.time, s.moves), s.score) << s.raw << "/" << s.time << "/" << s.moves;
    // Levels 19 and 20 pay 15 and 16 coins, while 300 and 1500 both pay 30.
    struct Coins { int level, coins; } coins[] = {{19, 15}, {20, 16}, {300, 30}, {1500, 30}};
    for (const Coins& c : coins) EXPECT_EQ(EditGameLayer::editCoins(c.level), c.coins) << c.level;
}

TEST_F(EditorScreens, AWonTestPlayOfTheUnlockedLevelUnlocksTheNextAndReturnsToTheEditor) {
    ship(1, 25);
    UserData* user = player();
    // A level unlocks its successor only once it has a score, so each round scores the newest
    // level and then asks for the check. The loop relies on every round moving one level on.
    while (user->getUnlockedLevelID() < 19) {
        user->getLevel(user->getUnlockedLevelID())->setScore(100);
        user->checkUnlockLevel();
    }
    ASSERT_EQ(user->getUnlockedLevelID(), 19);
    // The counts are remembered before the play, because the player may already have wins and
    // coins.
    AchievementData* stats = user->getAchievementData();
    int wins = stats->getWinCount();
    int coins = user->getCoins();

    EditLevelCfg* cfg = EditLevelsManager::sharedInstance()->getLevelCfg(19);
    EditGameLayer* game = show<EditGameLayer>(EditGameLayer::scene(GameData::create(cfg)));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(untilPlaying(game));
    // 500 raw points, 120 time steps and 100 moves are the inputs of the score test that give
    // 1547.
    game->getGameData()->updateScore(500);
    for (int i = 0; i < 120; ++i) game->getGameData()->updateTime();
    for (int i = 0; i < 100; ++i) game->getGameData()->addMoves();
    game->win();
    frames(30);
    EXPECT_EQ(user->getUnlockedLevelID(), 20);
    // Level 19 pays 15 coins, as in the coins test.
    EXPECT_EQ(user->getCoins(), coins + 15);
    EXPECT_EQ(user->getLevel(19)->getScore(), 1547);
    EXPECT_TRUE(std::filesystem::exists(FileConfig::getUserLevelsFilePath(1)));
    EXPECT_EQ(stats->getBestScore(), 1547);
    // A test play can raise the best score but is not counted as a win.
    EXPECT_EQ(stats->getWinCount(), wins);
    WinLayer* dialog = nullptr;
    for (engine::Node* child : game->getChildren())
        if (auto* win = dynamic_cast<WinLayer*>(child)) dialog = win;
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getTag(), GameLayer::kAlertTag);
    EXPECT_NE(toolShot("TestPlayWin"), "");

    // The callback is checked first, so a missing one ends the test here and is not called.
    ASSERT_TRUE(static_cast<bool>(dialog->continueCallback));
    dialog->continueCallback();
    EditLevelLayer* editor = afterFade<EditLevelLayer>();
    ASSERT_NE(editor, nullptr);
    // Compares pointers: the editor must come back with the very configuration that was played,
    // not an equal copy.
    EXPECT_EQ(editor->getLevelCfg(), cfg);

    // An older level pays nothing and touches no stored record.
    int before = user->getCoins();
    // Level 5 lies well below the unlocked level 20, so winning it is a replay. Its score is
    // remembered to show that the 100 raw points are not written over it.
    EditLevelCfg* older = EditLevelsManager::sharedInstance()->getLevelCfg(5);
    int storedScore = user->getLevel(5)->getScore();
    EditGameLayer* replay = show<EditGameLayer>(EditGameLayer::scene(GameData::create(older)));
    ASSERT_TRUE(untilPlaying(replay));
    replay->getGameData()->updateScore(100);
    replay->win();
    EXPECT_EQ(user->getCoins(), before);
    EXPECT_EQ(user->getUnlockedLevelID(), 20);
    EXPECT_EQ(user->getLevel(5)->getScore(), storedScore);
    // This time the screen is left through its back button and not through the dialog; both ways
    // must lead to the editor of the level played.
    replay->backAction(nullptr);
    EditLevelLayer* back = afterFade<EditLevelLayer>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLevelCfg(), older);
}

// Code that calls create() must be ready for nullptr and must not add the result to a scene
// unchecked.
TEST_F(EditorScreens, ANullConfigurationMakesNoEditor) { EXPECT_EQ(EditLevelLayer::create(nullptr), nullptr); }

} // namespace
