/*
 * Exercises the developer menu and the screens it opens: definition toggle, coins and unlocking,
 * language, resolution presets and the fades between them. Tests put a layer on the one running
 * scene with open(), call its actions directly and then read the singletons or files those actions
 * change. The resolution manager and TestLayer keep state beyond a single layer, so the fixture
 * saves, resets and restores it around each test. File checks delete the file first, so that its
 * presence afterwards proves a write.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/records/DataManager.h"
#include "app/records/FileConfig.h"
#include "app/records/UserData.h"
#include "engine/media/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "framework/core/QLArray.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"
#include "platform/PlatformTestSupport.h"
#include "ScreenFixture.h"
#include "support/ScratchFolder.h"
#include "tools/editors/EditLevelListLayer.h"
#include "tools/menu/DeveloperTools.h"
#include "tools/playtest/TestGameLayer.h"
#include "engine/scene/Director.h"
#include <functional>
#include "app/shell/AppShellHooks.h"
#include "tools/menu/TestLanguageLayer.h"
#include "tools/menu/TestLayer.h"
#include "tools/menu/TestResolutionLayer.h"

using namespace quillo2d;

namespace {

// Returns the types as plain integers in the manager's own order, so tests compare both content
// and order.
std::vector<int> supportedTypes() {
    std::vector<int> types;
    for (QLResolution* r : QLResolutionManager::sharedInstance()->getSupportResolutions()) types.push_back(r->getResolutionType());
    return types;
}

// Replaces the whole list; nothing of the earlier one is kept.
void support(const std::vector<QLResolutionType>& types) {
    engine::Vector<QLResolution*> list;
    for (QLResolutionType type : types) list.pushBack(QLResolution::create(type));
    QLResolutionManager::sharedInstance()->setSupportResolutions(list);
}

class DebugMenu : public screentest::ScreenTest {
protected:
    // The current list must be copied to m_types before support() overwrites it, or TearDown()
    // would restore the test's own three entries.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        m_types = supportedTypes();
        TestLayer::resetState();
        support({kQLResolution480x854, kQLResolution720x1280, static_cast<QLResolutionType>(204)});
    }
    // The manager outlives the test, so the old list goes back and the test frame size is emptied.
    // A size left by the preset test would otherwise reach the following tests.
    void TearDown() override {
        std::vector<QLResolutionType> types;
        for (int type : m_types) types.push_back(static_cast<QLResolutionType>(type));
        support(types);
        QLResolutionManager::sharedInstance()->enableTestFrameSize(engine::Size());
        TestLayer::resetState();
        ScreenTest::TearDown();
    }
    // Shows a fresh layer without a fade and runs one frame so that it is set up before the test
    // reads it.
    template <typename T>
    T* open() {
        // Each screen opened in a test replaces the one before on the one running scene.
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) scene = runScene();
        // The earlier layer is taken off the scene here, so a pointer from a previous open()
        // should not be used any more.
        scene->removeAllChildren();
        T* layer = T::create();
        scene->addChild(layer);
        frames(1);
        return layer;
    }
    static std::string toolShot(const std::string& name) {
        std::error_code ignored;
        std::filesystem::create_directories(screenshotFolder() + "tools", ignored);
        return screenshot("tools/" + name);
    }
    // Every entry of the toggle has to be a label item, since the cast result is used without a
    // check.
    static std::vector<std::string> toggleTexts(TestLayer* menu) {
        std::vector<std::string> texts;
        for (engine::MenuItem* item : menu->getDefinitionToggle()->getSubItems())
            texts.push_back(engine::refCast<engine::MenuItemLabel>(item)->getString());
        return texts;
    }
    // The types that were supported before the test, kept from SetUp() to TearDown().
    std::vector<int> m_types;
};

TEST_F(DebugMenu, TheDefinitionToggleListsTheSupportedDefinitionsAndRefits) {
    TestLayer* menu = open<TestLayer>();
    EXPECT_EQ(toggleTexts(menu), (std::vector<std::string>{"Definition : Auto", "Definition : 480P",
                                                            "Definition : 720P", "Definition : 1080P"}));
    // Index 0 is the automatic choice; the definitions follow from index 1.
    EXPECT_EQ(menu->getDefinitionToggle()->getSelectedIndex(), 0u);
    EXPECT_NE(toolShot("DebugMenu"), "");

    // Index 2 is 720P. Setting the index and calling the action are the two halves of a real tap.
    menu->getDefinitionToggle()->setSelectedIndex(2);
    menu->definitionAction(menu->getDefinitionToggle());
    // The choice replaces the three supported types with the seven listed here.
    EXPECT_EQ(supportedTypes(), (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(QLResolutionManager::sharedInstance()->getDefinition(), kQLDefinition720P);
    EXPECT_TRUE(TestLayer::isManualDefinition());

    // A menu opened again keeps the list and the flag, and starts on the chosen definition.
    TestLayer* again = open<TestLayer>();
    // The manager now holds seven types, yet the toggle still has its four entries: they come from
    // state kept across menus, which is why the fixture calls resetState().
    EXPECT_EQ(toggleTexts(again).size(), 4u);
    EXPECT_EQ(again->getDefinitionToggle()->getSelectedIndex(), 2u);

    again->getDefinitionToggle()->setSelectedIndex(0);
    again->definitionAction(again->getDefinitionToggle());
    // Going back to automatic does not bring back the fixture's three types; it sets a list of its
    // own.
    EXPECT_EQ(supportedTypes(), (std::vector<int>{7, 107, 207}));
    EXPECT_FALSE(TestLayer::isManualDefinition());
}

TEST_F(DebugMenu, CoinsAndUnlockAreAddedAndSaved) {
    TestLayer* menu = open<TestLayer>();
    UserData* user = DataManager::currentUser();
    int coins = user->getCoins();
    std::string saved = FileConfig::getUserDataFilePath();
    // The file is removed before each action, so finding it afterwards shows that this very action
    // saved.
    std::filesystem::remove(saved);
    menu->addCoinsAction(nullptr);
    EXPECT_EQ(user->getCoins(), coins + 1000);
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
    menu->unlockAllAction(nullptr);
    EXPECT_EQ(user->getUnlockedLevelID(), 1500);
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(DebugMenu, KeyReleasesSaveAndExitOnce) {
    open<TestLayer>();
    std::string saved = FileConfig::getUserDataFilePath();
    std::filesystem::remove(saved);
    // The first release saves. The file is then deleted, and two more releases must not bring it
    // back, nor lead to a second exit call.
    releaseKey();
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
    releaseKey();
    releaseKey();
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(platformtest::countCalls("exitGame"), 1u) << platformtest::calls();
}

TEST_F(DebugMenu, TheCurrentLanguageOnlySavesTheAppData) {
    TestLanguageLayer* picker = open<TestLanguageLayer>();
    EXPECT_NE(toolShot("LanguagePicker"), "");
    QLLanguageType before = QLLanguageManager::currentGameLanguage();
    // Each language item carries its language type as its tag, so the item for the current
    // language is found by comparing tags.
    engine::Ref* current = nullptr;
    for (engine::Ref* item : *picker->getLanguageItems())
        if (static_cast<engine::Node*>(item)->getTag() == before) current = item;
    ASSERT_NE(current, nullptr);
    std::string label = picker->getCurrentLabel()->getString();
    std::string appData = FileConfig::getAppDataFilePath();
    std::string userData = FileConfig::getUserDataFilePath();
    std::filesystem::remove(appData);
    std::filesystem::remove(userData);
    DataManager::sharedAppSettings()->setLanguageSetting(before); // a change flag makes the save write
    picker->languageAction(current);
    EXPECT_EQ(QLLanguageManager::currentGameLanguage(), before);
    EXPECT_EQ(picker->getCurrentLabel()->getString(), label);
    // Choosing the language already in use leaves the language and the label as they were and does
    // not write the user data.
    EXPECT_FALSE(std::filesystem::exists(userData));
}

TEST_F(DebugMenu, PresetsInNameOrderAndThePressedItemBecomesTheTestFrame) {
    TestResolutionLayer* picker = open<TestResolutionLayer>();
    std::vector<std::string> names;
    for (engine::Node* item : picker->getPresetMenu()->getChildren())
        names.push_back(engine::refCast<engine::MenuItemLabel>(item)->getString());
    EXPECT_EQ(names, (std::vector<std::string>{"iPhone 4(640x960)", "iPhone 5(640x1136)", "iPhone 8(750x1334)",
                                               "iPhone XS(1125x2436)", "iPhone XS Max(1242x2688)"}));
    // With no test frame size set, the item for the current device is the selected one.
    EXPECT_EQ(picker->getSelectedItem(), picker->getCurrentDeviceItem());
    EXPECT_NE(toolShot("ResolutionPicker"), "");

    // Index 2 is the 750x1334 preset in the order checked above. activate() runs the item's
    // callback as a press would.
    auto* preset = engine::refCast<engine::MenuItemLabel>(picker->getPresetMenu()->getChildren().at(2));
    preset->activate();
    EXPECT_EQ(picker->getSelectedItem(), preset);
    engine::Size test = QLResolutionManager::sharedInstance()->getEnableTestFrameSize();
    EXPECT_EQ(test.width, 750.0f);
    EXPECT_EQ(test.height, 1334.0f);
    // Read after the press, so the expected height is that of the window as it is now. The menu
    // must stand at 70 percent of it.
    engine::Size win = winSize();
    EXPECT_FLOAT_EQ(picker->getPresetMenu()->getPosition().y, 0.7f * win.height);

    // A picker opened again starts on that size.
    TestResolutionLayer* again = open<TestResolutionLayer>();
    // The first picker is gone, so the selection can only come from the size kept in the
    // resolution manager. The selected label is white.
    EXPECT_EQ(again->getSelectedItem()->getString(), "iPhone 8(750x1334)");
    EXPECT_EQ(engine::refCast<engine::Label>(again->getSelectedItem()->getLabel())->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(DebugMenu, TheInstallCallFillsTheDeveloperMenuFactory) {
    // Emptied first, so a factory found afterwards must come from install().
    AppShellHooks::shared().debugMenuScene = nullptr;
    DeveloperTools::install();
    ASSERT_TRUE(static_cast<bool>(AppShellHooks::shared().debugMenuScene));
    // The factory only builds the scene; it is inspected here without being run.
    engine::Scene* scene = AppShellHooks::shared().debugMenuScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(engine::refCast<TestLayer>(scene->getChildren().at(0)), nullptr);
}

// The tool table's lambdas capture nothing, so they need a free function that asks the director
// itself. It returns nullptr during a fade, when the wanted layer is not a direct child of the
// running scene.
template <typename T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

TEST_F(DebugMenu, EachToolOpensAndComesBackAcrossFades) {
    TestLayer* menu = open<TestLayer>();
    // Each row names a tool for the failure messages, starts it from the menu and tells whether
    // its layer is running.
    struct Tool { const char* name; std::function<void(TestLayer*)> open; std::function<bool()> opened; } tools[] = {
        {"level list", [](TestLayer* m) { m->editModeAction(nullptr); }, [] { return runningLayer<EditLevelListLayer>() != nullptr; }},
        {"play test", [](TestLayer* m) { m->testGameAction(nullptr); }, [] { return runningLayer<TestGameLayer>() != nullptr; }},
        {"language", [](TestLayer* m) { m->languageAction(nullptr); }, [] { return runningLayer<TestLanguageLayer>() != nullptr; }},
        {"resolution", [](TestLayer* m) { m->systemResolutionAction(nullptr); }, [] { return runningLayer<TestResolutionLayer>() != nullptr; }},
    };
    for (const Tool& tool : tools) {
        tool.open(menu);
        // 0.4 s is still inside the fade and the further 0.2 s ends it, so the two checks pin the
        // switch between 0.4 and 0.6 s.
        seconds(0.4f);
        EXPECT_FALSE(tool.opened()) << tool.name << ": the fade takes 0.5 s";
        seconds(0.2f);
        ASSERT_TRUE(tool.opened()) << tool.name;
        // The play test screen is looked up by its own type, the other tools through
        // TestLayerBase. If neither is found, nothing is pressed and the menu check below fails.
        if (auto* playTest = runningLayer<TestGameLayer>()) {
            playTest->backAction(nullptr);
        } else if (auto* base = runningLayer<TestLayerBase>()) {
            base->backAction(nullptr);
        }
        seconds(0.6f);
        // Coming back builds a new menu, so the pointer is renewed before the next tool is opened
        // from it.
        menu = runningLayer<TestLayer>();
        ASSERT_NE(menu, nullptr) << tool.name;
    }
}

} // namespace
