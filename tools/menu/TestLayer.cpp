/*
 * Builds the developer menu and handles its items: some replace the scene, the definition toggle
 * changes which resolutions the game may fit, and others change the user's records and save them.
 * Toggle entry 0 is "Auto" and entry i stands for element i - 1 of the static definitions list, a
 * shift that the text, restore and action code share. The list and the manual flag outlive the
 * layer, so a menu built later can select the earlier choice again. A definition change goes to
 * the resolution manager first, then the screen is fitted, then the texts are reloaded.
 */
#include "tools/menu/TestLayer.h"

#include <algorithm>

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "app/shell/AppShell.h"
#include "app/shell/AppShellHooks.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLAppHelper.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolutionManager.h"
#include "tools/editors/EditLevelListLayer.h"
#include "tools/editors/EditMapPointLayer.h"
#include "tools/menu/TestLanguageLayer.h"
#include "tools/menu/TestResolutionLayer.h"
#include "tools/playtest/TestGameLayer.h"

using namespace quillo2d;

std::vector<QLDefinitionType> TestLayer::s_definitions;
bool TestLayer::s_manualDefinition = false;
// Once set, further key releases are ignored until resetState() clears it.
bool TestLayer::s_exited = false;

namespace {
constexpr int kAddedCoins = 1000;
constexpr float kTitleOffset = 50.0f;
constexpr float kMenuFontSize = 22.0f;
constexpr float kEditModeFontSize = 25.0f;
constexpr float kMainMenuShift = 100.0f;
constexpr float kBottomItemsY = 100.0f;

engine::MenuItemLabel* textItem(const std::string& text, float size, const engine::MenuItem::Callback& callback) {
    return engine::MenuItemLabel::create(
        engine::Label::createWithSystemFont(text, TestLayerBase::kFontName, size), callback);
}

// Each screen type fits again; without a shell (a bare test stage) the resolution manager alone.
void fitAgain() {
    if (AppShell* shell = AppShellHolder::get()) {
        shell->fitResolution();
    } else {
        QLResolutionManager::sharedInstance()->fitResolution();
    }
}
} // namespace

// With the list empty, the next init() gathers the definitions again from the resolutions the
// manager supports at that moment.
void TestLayer::resetState() {
    s_definitions.clear();
    s_manualDefinition = false;
    s_exited = false;
}

engine::Scene* TestLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TestLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TestLayer* TestLayer::create() {
    return engine::createInitialized<TestLayer>([](TestLayer* layer) { return layer->init(); });
}

std::string TestLayer::getLanguageName(QLLanguageType language) { return languageName(language); }

std::string TestLayer::languageText() const {
    return text("Language") + " : " + getLanguageName(QLLanguageManager::currentGameLanguage());
}

std::string TestLayer::systemResolutionText() const {
    engine::Size frame = QLResolutionManager::sharedInstance()->getSystemFrameSize();
    return text("SystemResolution") + " : " + sizeText("(%dx%d)", frame.width, frame.height);
}

// Index 0 is "Auto", the rest are shifted by one: with two definitions the valid indices are 0 to
// 2, and index 2 reads element 1. A larger index would read past the list.
std::string TestLayer::definitionText(unsigned int index) const {
    if (index == 0) return text("Definition") + " : " + text("Auto");
    char width[16];
    std::snprintf(width, sizeof width, "%d", static_cast<int>(QLResolution::getPortraitWidth(s_definitions[index - 1])));
    return text("Definition") + " : " + width + "P";
}

bool TestLayer::init() {
    if (!TestLayerBase::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();

    // Gathered once per process. definitionAction() later replaces the manager's supported
    // resolutions, with those of a single definition after a manual choice, so gathering again
    // from them could lose the other toggle entries.
    if (s_definitions.empty()) {
        for (QLResolution* resolution : QLResolutionManager::sharedInstance()->getSupportResolutions()) {
            QLDefinitionType definition = QLResolution::getDefinition(resolution->getResolutionType());
            // Several resolutions can share a definition; each definition is kept once, in the
            // order first met.
            if (std::find(s_definitions.begin(), s_definitions.end(), definition) == s_definitions.end())
                s_definitions.push_back(definition);
        }
    }

    float fontSize = resValue(kMenuFontSize);
    m_titleLabel = engine::Label::createWithSystemFont(text("Title"), kFontName, fontSize);
    m_titleLabel->setPosition(engine::Vec2(win.width / 2.0f, win.height - resValue(kTitleOffset)));
    addChild(m_titleLabel);

    m_languageItem = textItem(languageText(), fontSize, [this](engine::Ref* s) { languageAction(s); });
    engine::Vector<engine::MenuItem*> entries;
    // The loop runs up to and including size(), which gives one entry more than there are
    // definitions, for "Auto". The entries have no callback of their own because the toggle
    // handles the tap.
    for (unsigned int i = 0; i <= s_definitions.size(); ++i) entries.pushBack(textItem(definitionText(i), fontSize, nullptr));
    m_definitionItem = engine::MenuItemToggle::createWithCallback([this](engine::Ref* s) { definitionAction(s); }, entries);
    // Restores a manual choice in the newly built toggle. A definition found at position 1 selects
    // index 2, since "Auto" takes index 0; one missing from the list leaves the selection alone.
    if (s_manualDefinition) {
        QLDefinitionType current = QLResolutionManager::sharedInstance()->getDefinition();
        auto found = std::find(s_definitions.begin(), s_definitions.end(), current);
        if (found != s_definitions.end()) m_definitionItem->setSelectedIndex(1 + (found - s_definitions.begin()));
    }
    m_systemResolutionItem = textItem(systemResolutionText(), fontSize, [this](engine::Ref* s) { systemResolutionAction(s); });
    engine::Menu* main = engine::Menu::create({m_languageItem, m_definitionItem, m_systemResolutionItem});
    main->alignItemsVertically();
    main->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f + kMainMenuShift));
    addChild(main);

    // The base's back item serves as "Enter" here: it gets a new text and place, while its
    // callback reaches this class's backAction() through the virtual call.
    m_backItem->setString(text("Enter"));
    m_backItem->setPosition(engine::Vec2(win.width / 3.0f, resValue(kBottomItemsY)));
    m_editModeItem = textItem(text("EditMode"), kEditModeFontSize, [this](engine::Ref* s) { editModeAction(s); });
    m_editModeItem->setPosition(engine::Vec2(2.0f * win.width / 3.0f, resValue(kBottomItemsY)));
    m_menu->addChild(m_editModeItem);

    // Each row holds the address of a member pointer, so the loop below can create the item and
    // store it in its field. "Sample" has no callback and only shows its text.
    struct Line { engine::MenuItemLabel** item; const char* key; float y; engine::MenuItem::Callback callback; } lines[] = {
        {&m_editMapItem, "EditMapItem", 190.0f, [this](engine::Ref* s) { editMapItemAction(s); }},
        {&m_sampleItem, "Sample", 215.0f, nullptr},
        {&m_testGameItem, "测试游戏", 245.0f, [this](engine::Ref* s) { testGameAction(s); }},
        {&m_addCoinsItem, "加金币", 285.0f, [this](engine::Ref* s) { addCoinsAction(s); }},
        {&m_unlockItem, "解锁所有关卡", 325.0f, [this](engine::Ref* s) { unlockAllAction(s); }},
    };
    for (Line& line : lines) {
        *line.item = textItem(text(line.key), fontSize, line.callback);
        (*line.item)->setPosition(engine::Vec2(win.width / 2.0f, line.y));
        m_menu->addChild(*line.item);
    }
    return true;
}

// The keys must match the ones init() uses for the texts. An unknown key gives null; the
// definition toggle is of another type and has its own getter.
engine::MenuItemLabel* TestLayer::getItem(const std::string& key) const {
    if (key == "Language") return m_languageItem;
    if (key == "SystemResolution") return m_systemResolutionItem;
    if (key == "Enter") return m_backItem;
    if (key == "EditMode") return m_editModeItem;
    if (key == "EditMapItem") return m_editMapItem;
    if (key == "Sample") return m_sampleItem;
    if (key == "测试游戏") return m_testGameItem;
    if (key == "加金币") return m_addCoinsItem;
    if (key == "解锁所有关卡") return m_unlockItem;
    return nullptr;
}

// The hall scene comes from a factory installed in the shell's hooks, so this menu needs no
// knowledge of the hall itself. With no factory set, the tap is only logged.
void TestLayer::backAction(engine::Ref*) {
    if (AppShellHooks::shared().hallScene) {
        replaceScene(AppShellHooks::shared().hallScene());
    } else {
        engine::log("Warning: no hall scene factory installed; the menu stays");
    }
}

void TestLayer::reload() {
    // The base writes "Back" into the shared item, so it must run before "Enter" is set below.
    TestLayerBase::reload();
    if (!m_titleLabel) return; // the base's own initialisation reloads before the menu exists
    m_titleLabel->setString(text("Title"));
    m_languageItem->setString(languageText());
    // The position of an entry in the toggle is the same index that definitionText() expects.
    const engine::Vector<engine::MenuItem*>& entries = m_definitionItem->getSubItems();
    for (unsigned int i = 0; i < entries.size(); ++i) {
        if (auto* entry = engine::refCast<engine::MenuItemLabel>(entries.at(i))) entry->setString(definitionText(i));
    }
    m_systemResolutionItem->setString(systemResolutionText());
    m_sampleItem->setString(text("Sample"));
    m_editMapItem->setString(text("EditMapItem"));
    m_backItem->setString(text("Enter"));
    m_editModeItem->setString(text("EditMode"));
}

// Any key leaves the game here instead of going back as in the base. The flag is set before
// saving, so a second release neither saves nor exits again, and the save comes before the exit so
// that it is done by then.
void TestLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    if (s_exited) return;
    s_exited = true;
    DataManager::saveDataManager();
    QLAppHelper::exitGame();
}

void TestLayer::languageAction(engine::Ref*) { replaceScene(TestLanguageLayer::scene()); }

void TestLayer::systemResolutionAction(engine::Ref*) { replaceScene(TestResolutionLayer::scene()); }

// Turns the toggle's index into a list of supported resolutions. A manual entry offers all
// resolutions of one definition; "Auto" offers one for each definition, the last in its list, so
// three definitions with non-empty lists give three resolutions.
void TestLayer::definitionAction(engine::Ref*) {
    unsigned int index = m_definitionItem->getSelectedIndex();
    engine::Vector<QLResolution*> resolutions;
    if (index >= 1) {
        s_manualDefinition = true;
        // Entry i shows list entry i - 1: that definition is the one chosen.
        if (index - 1 < s_definitions.size()) {
            for (QLResolutionType type : QLResolution::getResolutions(s_definitions[index - 1]))
                resolutions.pushBack(QLResolution::create(type));
        }
    } else {
        s_manualDefinition = false;
        for (QLDefinitionType definition : s_definitions) {
            std::vector<QLResolutionType> types = QLResolution::getResolutions(definition);
            // The check matters because back() on an empty vector is undefined; a definition
            // without resolutions adds nothing.
            if (!types.empty()) resolutions.pushBack(QLResolution::create(types.back()));
        }
    }
    // The new list must be in place before fitting, and the reload comes last so that the
    // information lines show the resulting fit.
    QLResolutionManager::sharedInstance()->setSupportResolutions(resolutions);
    fitAgain();
    reload();
}

void TestLayer::editModeAction(engine::Ref*) { replaceScene(EditLevelListLayer::scene()); }

void TestLayer::editMapItemAction(engine::Ref*) { replaceScene(EditMapPointLayer::scene()); }

void TestLayer::testGameAction(engine::Ref*) { replaceScene(TestGameLayer::scene()); }

void TestLayer::addCoinsAction(engine::Ref*) {
    // Without a current user no coins are added, but the save is still called.
    if (UserData* user = DataManager::currentUser()) user->updateCoins(kAddedCoins);
    DataManager::saveUserData();
}

void TestLayer::unlockAllAction(engine::Ref*) {
    if (UserData* user = DataManager::currentUser()) user->setUnlockLevel();
    DataManager::saveUserData();
}
