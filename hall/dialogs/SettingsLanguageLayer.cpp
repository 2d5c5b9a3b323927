/*
 * Lets the player pick one of three languages and applies the choice at once. Each button handler
 * leads to choose, which stores the language, switches the language manager, saves, and then
 * redraws the buttons and the title before telling the opener. The buttons are kept in a map from
 * language value to menu item, so a redraw finds them without the tree. The close button, a touch
 * outside and a key release all end in closeAction.
 */
#include "hall/dialogs/SettingsLanguageLayer.h"

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "game/screen/ScreenKit.h"
#include "game/table/LanguageUtil.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"
#include "hall/dialogs/SettingsFrame.h"

using namespace screenkit;

namespace {
constexpr float kShadowOpacity = 0.7f;
const engine::Color4B kChosenColor(20, 79, 130, 255);
const engine::Color4B kChosenShadow(138, 209, 255, 128);
const engine::Color4B kOtherColor(0, 84, 138, 255);
const engine::Color4B kOtherShadow(227, 245, 255, 128);
} // namespace

SettingsLanguageLayer* SettingsLanguageLayer::create() {
    return engine::createInitialized<SettingsLanguageLayer>([](SettingsLanguageLayer* layer) { return layer->init(); });
}

SettingsLanguageLayer::~SettingsLanguageLayer() {
    engine::log("SettingsLanguageLayer::~SettingsLanguageLayer()");
    engine::safeRelease(m_languageItems);
}

engine::Node* SettingsLanguageLayer::getBGNode() { return settingsframe::background(840); }

float SettingsLanguageLayer::alertShadowOpacity() { return kShadowOpacity; }

bool SettingsLanguageLayer::init() {
    if (!QLAlertBase::init()) return false;
    // The reference from new belongs to this dialog and the destructor releases it. The map has to
    // exist before initButton, which writes each item into it.
    m_languageItems = new (std::nothrow) quillo2d::QLDictionaryInt();
    if (!m_languageItems) return false;
    initTitle();
    initCloseButton();
    initButtonBG();
    initButton(quillo2d::kQLLanguageEnglish, [this](engine::Ref*) { onClickEnglishButton(); });
    initButton(quillo2d::kQLLanguageSimpleChinese, [this](engine::Ref*) { onClickChineseSimpleButton(); });
    initButton(quillo2d::kQLLanguageTraditionalChinese, [this](engine::Ref*) { onClickChineseComplexButton(); });
    // initButton leaves the items unnamed and drawn as unselected; this adds the names and marks
    // the stored language.
    updateMenuItems();
    return true;
}

void SettingsLanguageLayer::initTitle() {
    m_titleBG = settingsframe::titleBanner(m_bgNode);
    createTitle();
}

void SettingsLanguageLayer::createTitle() {
    // Also runs on a language change, when the former title has to go or two would overlap.
    if (m_titleLabel) m_titleLabel->removeFromParent();
    m_titleLabel = settingsframe::titleLabel(m_bgNode, "ChooseLanguage", 100);
}

void SettingsLanguageLayer::initCloseButton() {
    settingsframe::closeButton(m_bgNode, m_menu, [this](engine::Ref*) { onClickCloseButton(); });
}

void SettingsLanguageLayer::initButtonBG() {
    engine::NineSliceSprite* panel = engine::NineSliceSprite::createWithSpriteFrameName("common/bg3.png");
    if (!panel) return;
    panel->setContentSize(engine::Size(R(1266), R(648)));
    panel->setCascadeOpacityEnabled(true);
    // The anchor is the panel's top centre, so with the top at 704 and a height of 648 its bottom
    // lies at 56 reference units.
    place(m_container, panel, engine::Vec2(0.5f, 1.0f), engine::Vec2(m_container->getContentSize().width / 2.0f, R(704)));
}

void SettingsLanguageLayer::initButton(quillo2d::QLLanguageType type, const engine::MenuItem::Callback& handler) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(SpriteUtil::createWithSpriteFrameName("settings/unselected.png"),
                                       SpriteUtil::createWithSpriteFrameName("settings/unselected.png"), handler);
    if (!item) return;
    item->setCascadeOpacityEnabled(true);
    engine::Size size = item->getContentSize();
    // Slots count from 0 and language values from 1. A value of 3 gives index 2, which is column 0
    // of row 1, the left place in the second row.
    int index = static_cast<int>(type) - 1;
    float h = m_container->getContentSize().height;
    // The anchor is the item's top left corner. Each column moves right by the item's width plus
    // 32, and each row moves down by its height plus 46.
    place(m_menu, item, engine::Vec2(0.0f, 1.0f),
          engine::Vec2(R(107) + (index % 2) * (R(32) + size.width), h - R(198) - (index / 2) * (R(46) + size.height)));
    m_languageItems->set(item, static_cast<int>(type));
}

engine::MenuItemSprite* SettingsLanguageLayer::getLanguageItem(quillo2d::QLLanguageType type) const {
    return m_languageItems ? static_cast<engine::MenuItemSprite*>(m_languageItems->at(static_cast<int>(type))) : nullptr;
}

// The names are fixed here and not looked up in the text table, so each language keeps its own
// name whatever language is current.
std::string SettingsLanguageLayer::getMenuItemContentByType(quillo2d::QLLanguageType type) {
    switch (type) {
    case quillo2d::kQLLanguageSimpleChinese: return "简体中文";
    case quillo2d::kQLLanguageTraditionalChinese: return "繁體中文";
    default: return "English";
    }
}

// Safe to repeat is the rule here: names and ticks from the last run are removed by tag before new
// ones are added. The choice is read from the settings, so it must be stored before this call.
void SettingsLanguageLayer::updateMenuItems() {
    quillo2d::QLLanguageType chosen = DataManager::sharedAppSettings()->getLanguageSetting();
    for (quillo2d::QLLanguageType type : {quillo2d::kQLLanguageEnglish, quillo2d::kQLLanguageSimpleChinese,
                                          quillo2d::kQLLanguageTraditionalChinese}) {
        engine::MenuItemSprite* item = getLanguageItem(type);
        if (!item) continue;
        bool isChosen = type == chosen;
        const char* picture = isChosen ? "settings/selected.png" : "settings/unselected.png";
        item->setNormalImage(SpriteUtil::createWithSpriteFrameName(picture));
        item->setSelectedImage(SpriteUtil::createWithSpriteFrameName(picture));
        while (engine::Node* old = item->getChildByTag(kNameTag)) old->removeFromParent();
        while (engine::Node* old = item->getChildByTag(kTickTag)) old->removeFromParent();
        engine::Size size = item->getContentSize();
        // The font belongs to the language being named, not to the current one, because the three
        // names use different characters.
        engine::Label* name = hallkit::shadowed(getMenuItemContentByType(type), LanguageUtil::getTTFPathByType(type), 80,
                                                isChosen ? kChosenColor : kOtherColor,
                                                isChosen ? kChosenShadow : kOtherShadow, engine::Size(0.0f, -1.0f));
        if (name) {
            name->setTag(kNameTag);
            place(item, name, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        }
        if (!isChosen) continue;
        float nameWidth = name ? name->getContentSize().width : 0.0f;
        engine::Sprite* tick = SpriteUtil::createWithSpriteFrameName("common/tick.png");
        tick->setTag(kTickTag);
        // The tick is centred in the space left of the name. With an item 600 wide and a name 200
        // wide, that space is 200 wide and the tick stands at (600 - 200) / 4 = 100.
        place(item, tick, engine::Vec2(0.5f, 0.5f), engine::Vec2((size.width - nameWidth) / 4.0f, size.height / 2.0f));
    }
}

// Only the title is remade here, as the button names do not depend on the current language. The
// callback lets the opener renew its own texts.
void SettingsLanguageLayer::updateLanguage() {
    createTitle();
    if (languageChangedCallback) languageChangedCallback();
}

void SettingsLanguageLayer::choose(quillo2d::QLLanguageType type) {
    SoundManager::playButtonEffect();
    AppSettings* settings = DataManager::sharedAppSettings();
    // Choosing the current language again plays the click sound but saves and redraws nothing.
    if (settings->getLanguageSetting() == type) return;
    settings->setLanguageSetting(type);
    // Comes before the redraw, so that the title and the opener's texts are made with the new
    // language in force.
    quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(type);
    DataManager::saveAppData();
    updateMenuItems();
    updateLanguage();
}

void SettingsLanguageLayer::onClickEnglishButton() { choose(quillo2d::kQLLanguageEnglish); }
void SettingsLanguageLayer::onClickChineseSimpleButton() { choose(quillo2d::kQLLanguageSimpleChinese); }
void SettingsLanguageLayer::onClickChineseComplexButton() { choose(quillo2d::kQLLanguageTraditionalChinese); }

void SettingsLanguageLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void SettingsLanguageLayer::closeAction() {
    // A close request during the opening or closing animation is dropped, so dismiss is not
    // started twice.
    if (isShowing() || isDismissing()) return;
    dismiss();
}

void SettingsLanguageLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (settingsframe::isOutside(touch, m_container, m_bgNode, m_titleBG)) closeAction();
}

void SettingsLanguageLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// The key code is not looked at: releasing any key closes the dialog, while a press does nothing.
void SettingsLanguageLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeAction(); }
