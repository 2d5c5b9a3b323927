/*
 * Tests the map point editor on a running stage: how points are saved, dragged and added, and what
 * becomes of the screen when a save works or fails. Apart from the number format test, each opens
 * the editor in a fresh scene, calls its actions or sends it touches, and then looks at its items,
 * the JSON files or the children of the running scene. Leaving the screen takes time, so those
 * tests let the stage run before they look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HallFixture.h"
#include "app/config/DataConfig.h"
#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLMapLayer.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"
#include "tools/editors/EditMapPointLayer.h"
#include "tools/menu/TestLayer.h"

using namespace halltest;

namespace {

// Null when the file gives no JSON object, which the two lookups below accept.
quillo2d::QLDictionary* readJson(const std::string& path) {
    quillo2d::QLJsonObject* json = quillo2d::QLJson::parseFile(path);
    return json ? json->dictionaryValue() : nullptr;
}

// A null dictionary, a missing key and a value that is no string all give "", so nested lookups
// end in a failed comparison and not in a crash.
std::string textAt(quillo2d::QLDictionary* dic, const std::string& key) {
    auto* text = dic ? dynamic_cast<quillo2d::QLString*>(dic->objectForKey(key)) : nullptr;
    return text ? text->getString() : "";
}

quillo2d::QLDictionary* dicAt(quillo2d::QLDictionary* dic, const std::string& key) {
    return dic ? dynamic_cast<quillo2d::QLDictionary*>(dic->objectForKey(key)) : nullptr;
}

class MapEditor : public HallTest {
protected:
    void SetUp() override {
        // Checked before the base SetUp, so that without a Java environment the fixture stops here
        // and the test body does not run.
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        HallTest::SetUp();
        DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    }
    void TearDown() override {
        HallTest::TearDown();
        // The shared configuration is dropped last, so the next test builds its own.
        DataConfig::destroyInstance();
    }
    // A failed create is recorded here but still returns null, so a caller should check before
    // using the result.
    EditMapPointLayer* open() {
        engine::Scene* scene = runScene();
        EditMapPointLayer* editor = EditMapPointLayer::create();
        EXPECT_NE(editor, nullptr);
        if (editor) scene->addChild(editor);
        frames(1);
        return editor;
    }
    // Finds a point by its level number and not by its place in the list. Items without a level
    // are passed over, and null means no such point.
    static MapLevelItem* item(EditMapPointLayer* editor, int level) {
        for (MapLevelItem* item : editor->getAllItems())
            if (item->getLevel() && item->getLevel()->getLevelID() == level) return item;
        return nullptr;
    }
    static std::string toolShot(const std::string& name) {
        std::error_code ignored;
        // The slash in the name leads into a subfolder, which screenshot does not make itself.
        std::filesystem::create_directories(screenshotFolder() + "tools", ignored);
        return screenshot("tools/" + name);
    }
};

TEST_F(MapEditor, NumbersAreWholeOrTwoDecimals) {
    // A whole value has no decimal part, while any other is padded to two places: 120.5 becomes
    // "120.50".
    struct Case { float value; const char* text; } cases[] = {{120.0f, "120"}, {120.5f, "120.50"}, {0.0f, "0"}, {-3.25f, "-3.25"}};
    for (const Case& c : cases) EXPECT_EQ(EditMapPointLayer::positionNumber(c.value), c.text) << c.value;
}

TEST_F(MapEditor, EveryPointExistsAndAPointSavesUnderThePageItEndsOn) {
    EditMapPointLayer* editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->getLevelMenu()->isEnabled());
    EXPECT_EQ(editor->getLevelCount(), DataConfig::sharedInstance()->getTotalLevelNumFromMapConfig());
    // One point for each level in the map configuration, hidden ones included.
    EXPECT_EQ(static_cast<int>(editor->getAllItems().size()), editor->getLevelCount());
    EXPECT_NE(toolShot("MapEditor"), "");

    float P = editor->getMapLayer()->getPageSize().height;
    MapLevelItem* moved = item(editor, 37);
    ASSERT_NE(moved, nullptr);
    // This lies 31 whole pages up plus 340, so the save has to take off 31 * P and store "120,340"
    // under page 31, whichever page level 37 started on.
    moved->setPosition(engine::Vec2(120.0f, 340.0f + 31.0f * P));
    MapLevelItem* half = item(editor, 2);
    ASSERT_NE(half, nullptr);
    // Stays on page 0, with a fraction in x only, so the two coordinates are written in different
    // forms: "120.50,340".
    half->setPosition(engine::Vec2(120.5f, 340.0f));
    ASSERT_TRUE(editor->editSaveAction(nullptr));

    std::string folder = editor->getSaveFolder();
    quillo2d::QLDictionary* second = readJson(folder + "1.json");
    EXPECT_EQ(textAt(dicAt(second, "31"), "37"), "120,340");
    quillo2d::QLDictionary* first = readJson(folder + "0.json");
    EXPECT_EQ(textAt(dicAt(first, "0"), "2"), "120.50,340");
    quillo2d::QLDictionary* info = readJson(folder + "info.json");
    ASSERT_NE(info, nullptr);
    // Level 37 is the lowest level of the second file now; the first starts at level 1.
    EXPECT_EQ(textAt(info, "1").substr(0, 3), "37,");
    // The comma belongs to the comparison: without it, a value starting with 10 or 12 would pass
    // for level 1.
    EXPECT_EQ(textAt(info, "0").substr(0, 2), "1,");

    // Saving again writes the same files.
    std::string before = testsupport::readFile(folder + "1.json") + testsupport::readFile(folder + "info.json");
    // If the first save had changed the points' own positions while splitting them into pages, the
    // second would write other numbers.
    ASSERT_TRUE(editor->editSaveAction(nullptr));
    EXPECT_EQ(testsupport::readFile(folder + "1.json") + testsupport::readFile(folder + "info.json"), before);
}

TEST_F(MapEditor, ADragMovesTheVisiblePointItStartsOn) {
    EditMapPointLayer* editor = open();
    MapLevelItem* point = nullptr;
    MapLevelItem* hidden = nullptr;
    // Takes the first point of each kind, so the test does not depend on which levels the map
    // shows at the start.
    for (MapLevelItem* item : editor->getAllItems()) {
        if (!point && item->isVisible()) point = item;
        if (!hidden && !item->isVisible()) hidden = item;
    }
    ASSERT_NE(point, nullptr);
    ASSERT_NE(hidden, nullptr);
    engine::Vec2 start = point->getPosition();
    // Touches are in world units while the position is relative to the parent, so the drag aims at
    // the world centre and the result is compared as an offset from the start.
    engine::Vec2 centre = worldCentre(point);
    touchBegan(1, centre.x, centre.y);
    // The point is selected by the touch down itself, before any move or frame.
    EXPECT_EQ(editor->getSelectedItem(), point);
    touchMoved(1, centre.x + 30.0f, centre.y - 20.0f);
    touchEnded(1, centre.x + 30.0f, centre.y - 20.0f);
    EXPECT_EQ(editor->getSelectedItem(), nullptr);
    EXPECT_FLOAT_EQ(point->getPositionX(), start.x + 30.0f);
    EXPECT_FLOAT_EQ(point->getPositionY(), start.y - 20.0f);

    // A hidden point's place claims nothing.
    engine::Vec2 away = worldCentre(hidden);
    touchBegan(2, away.x, away.y);
    EXPECT_EQ(editor->getSelectedItem(), nullptr);
    touchEnded(2, away.x, away.y);

    // Nor does a point while a dialog is open.
    engine::Node* dialog = engine::Node::create();
    // A bare node is enough: the editor is expected to recognise an open dialog by this tag.
    editor->addChild(dialog, 10, MainMapLayer::kAlertTag);
    // Worked out again because the drag has moved the point; the old centre might miss it and
    // prove nothing.
    centre = worldCentre(point);
    touchBegan(3, centre.x, centre.y);
    EXPECT_EQ(editor->getSelectedItem(), nullptr);
    touchEnded(3, centre.x, centre.y);
}

TEST_F(MapEditor, AddedPointsTakeTheNextNumbersTwoThirdsUp) {
    EditMapPointLayer* editor = open();
    int count = editor->getLevelCount();
    editor->editAddLevelItemAction(nullptr);
    editor->editAddLevelItemAction(nullptr);
    EXPECT_EQ(editor->getLevelCount(), count + 2);
    engine::Size win = winSize();
    for (int k = 1; k <= 2; ++k) {
        // The two new points are the last in the list: with 10 items, k = 1 gives index 8 and k =
        // 2 gives index 9.
        MapLevelItem* added = editor->getAllItems()[editor->getAllItems().size() - 3 + k];
        EXPECT_EQ(added->getLevel()->getLevelID(), count + k);
        // The point hangs inside the map, so its place is turned into world space before it is
        // compared with the window.
        engine::Vec2 at = added->getParent()->convertToWorldSpace(added->getPosition());
        EXPECT_NEAR(at.x, win.width / 2.0f, 0.01f);
        EXPECT_NEAR(at.y, 2.0f * win.height / 3.0f, 0.01f);
        bool marked = false;
        // A new point is told apart by a child label with this text.
        for (engine::Node* child : added->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) marked = marked || label->getString() == "新";
        EXPECT_TRUE(marked) << k;
    }
}

TEST_F(MapEditor, AFailedSaveKeepsTheScreen) {
    EditMapPointLayer* editor = open();
    std::string folder = editor->getSaveFolder();
    // The folder's path without its closing slash now names a plain file, so the folder cannot be
    // made and the save must fail.
    testsupport::writeFile(folder.substr(0, folder.size() - 1), "in the way");
    editor->editBackAction(nullptr);
    // Longer than the 0.6 seconds after which a successful save is seen to have left, so a wrong
    // departure would show.
    seconds(0.7f);
    engine::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    bool stays = false;
    // Only addresses are compared, so this holds even if the editor had been freed with its scene.
    for (engine::Node* child : scene->getChildren()) stays = stays || child == editor;
    EXPECT_TRUE(stays);
}

TEST_F(MapEditor, SaveAndBackReturnsToTheDebugMenu) {
    EditMapPointLayer* editor = open();
    editor->editBackAction(nullptr);
    // Looked at before any time passes: the file must be written within the call, and the editor
    // is still there to be asked for its folder.
    EXPECT_TRUE(std::filesystem::exists(editor->getSaveFolder() + "info.json"));
    seconds(0.6f);
    engine::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    bool menu = false;
    // The menu is recognised by its type, since the scene now running was made by the editor and
    // not by the test.
    for (engine::Node* child : scene->getChildren()) menu = menu || dynamic_cast<TestLayer*>(child) != nullptr;
    EXPECT_TRUE(menu);
}

} // namespace
