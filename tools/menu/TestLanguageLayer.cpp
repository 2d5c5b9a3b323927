/*
 * Builds a vertical menu with one item per supported language and switches the game language when
 * one is tapped. Each item carries its language as its tag, and both the tap handler and the
 * repainting read it back from there. A tap passes the new language to the language manager, then
 * to the app settings, then repaints the items and reloads the information lines of the base.
 * Going back opens a fresh developer menu.
 */
#include "tools/menu/TestLanguageLayer.h"

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLArray.h"
#include "framework/ui/QLLanguageManager.h"
#include "tools/menu/TestLayer.h"

using namespace quillo2d;

namespace {
constexpr float kLabelFontSize = 20.0f;
constexpr float kItemFontSize = 25.0f;
constexpr float kLabelInset = 20.0f;
constexpr float kLabelTop = 50.0f;
const engine::Color3B kCurrentColor(255, 255, 255);
const engine::Color3B kOtherColor(128, 128, 128);
} // namespace

engine::Scene* TestLanguageLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TestLanguageLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TestLanguageLayer* TestLanguageLayer::create() {
    return engine::createInitialized<TestLanguageLayer>([](TestLanguageLayer* layer) { return layer->init(); });
}

TestLanguageLayer::~TestLanguageLayer() { engine::safeRelease(m_languageItems); }

bool TestLanguageLayer::init() {
    if (!TestLayerBase::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    m_currentLabel = engine::Label::createWithSystemFont(
        text("CurrentLanguage") + " : " + TestLayer::getLanguageName(QLLanguageManager::currentGameLanguage()), kFontName,
        resValue(kLabelFontSize));
    m_currentLabel->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_currentLabel->setPosition(engine::Vec2(resValue(kLabelInset), win.height - resValue(kLabelTop)));
    addChild(m_currentLabel);

    // The array is not a child node, so the layer keeps its own reference to it, which the
    // destructor gives up.
    engine::assignRetained(m_languageItems, QLArray::create());
    engine::Menu* menu = engine::Menu::create();
    for (QLLanguageType language : QLLanguageManager::sharedInstance()->getAllSupportLanguage()) {
        auto* item = engine::MenuItemLabel::create(
            engine::Label::createWithSystemFont(TestLayer::getLanguageName(language), kFontName, resValue(kItemFontSize)),
            [this](engine::Ref* sender) { languageAction(sender); });
        // The tag must be set before updateItems() runs, as that is where the item's text and
        // colour are worked out from it.
        item->setTag(language);
        menu->addChild(item);
        m_languageItems->add(item);
    }
    menu->alignItemsVertically();
    menu->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    addChild(menu);
    updateItems();
    return true;
}

// Repaints by asking the language manager for the current language, so a change must reach the
// manager before this is called.
void TestLanguageLayer::updateItems() {
    QLLanguageType current = QLLanguageManager::currentGameLanguage();
    for (engine::Ref* entry : *m_languageItems) {
        auto* item = engine::refCast<engine::MenuItemLabel>(entry);
        if (!item) continue;
        QLLanguageType language = static_cast<QLLanguageType>(item->getTag());
        item->setString(TestLayer::getLanguageName(language));
        item->getLabel()->setColor(language == current ? kCurrentColor : kOtherColor);
    }
}

void TestLanguageLayer::languageAction(engine::Ref* sender) {
    auto* item = engine::refCast<engine::MenuItemLabel>(sender);
    if (!item) return;
    QLLanguageType language = static_cast<QLLanguageType>(item->getTag());
    // Tapping the language already in use skips the switch and the repaint, but the save at the
    // end still runs.
    if (language != QLLanguageManager::currentGameLanguage()) {
        QLLanguageManager::sharedInstance()->setCurrentGameLanguage(language);
        if (AppSettings* settings = DataManager::sharedAppSettings()) settings->setLanguageSetting(language);
        m_currentLabel->setString(text("CurrentLanguage") + ": " + TestLayer::getLanguageName(language));
        updateItems();
        // The information lines in the corner name the game language too, so they are written
        // again.
        reload();
    }
    DataManager::saveAppData();
}

void TestLanguageLayer::backAction(engine::Ref*) { replaceScene(TestLayer::scene()); }
