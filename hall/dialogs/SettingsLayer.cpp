/*
 * Shows the settings dialog, flips a stored setting on each click and renews its texts when the
 * language changes. The shared settings object holds the state: a click handler reads the current
 * value, writes the opposite, redraws one picture, reports the click and saves. The create methods
 * remove the node they made before, so updateLanguage can simply run them again, while switches
 * and round buttons stay in place. The language and about dialogs open on top as children under
 * one tag, by which a key release reaches them first.
 */
#include "hall/dialogs/SettingsLayer.h"

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "framework/ui/QLAppHelper.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"
#include "hall/dialogs/SettingsAboutLayer.h"
#include "hall/dialogs/SettingsFrame.h"
#include "hall/dialogs/SettingsLanguageLayer.h"
#include "platform/analytics/UmengManager.h"

using namespace screenkit;
using settingsframe::text;

namespace {
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const char* const kEventID = "SettingsClickEvent";
constexpr float kShadowOpacity = 0.8f;
constexpr float kRowWidth = 1218;
constexpr float kRowMargin = 40;
const engine::Color4B kRowColor(230, 245, 255, 255);
const engine::Color4B kRowShadow(0, 48, 91, 30);
const engine::Color4B kRowOutline(20, 84, 138, 255);
const engine::Color4B kButtonColor(238, 255, 222, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
const engine::Color4B kVersionColor(0, 102, 169, 255);

AppSettings* settings() { return DataManager::sharedAppSettings(); }

// The key names the control and the value tells the state after the click: switching the music off
// sends MusicButton with ClickOffCount.
void report(const char* key, bool on) { UmengManager::event(kEventID, {{key, on ? "ClickOnCount" : "ClickOffCount"}}); }

engine::Label* rowLabel(const std::string& value) {
    return hallkit::label(value, languageFont(), 80, withShadowAndOutline(kRowColor, kRowShadow, kRowOutline));
}
} // namespace

SettingsLayer* SettingsLayer::create(SettingsLayerFrom from) {
    return engine::createInitialized<SettingsLayer>([from](SettingsLayer* layer) { return layer->init(from); });
}

SettingsLayer::~SettingsLayer() { engine::log("SettingsLayer::~SettingsLayer()"); }

engine::Node* SettingsLayer::getBGNode() { return settingsframe::background(1706); }

float SettingsLayer::alertShadowOpacity() { return kShadowOpacity; }

bool SettingsLayer::init(SettingsLayerFrom from) {
    // The base goes first, because the steps below place their nodes in its background and menu.
    if (!QLAlertBase::init()) return false;
    // Kept for onClickMusicButton, which chooses the tune by it.
    m_from = from;
    initTitle();
    initCloseButton();
    // The two round buttons stand at 452 and 912, which is 230 to either side of 682, the middle
    // of the 1364 wide background.
    m_musicButton = initCircleButton(452, settings()->getIsBackgroundSoundOn() ? "settings/music_on.png"
                                                                              : "settings/music_off.png",
                                     [this](engine::Ref*) { onClickMusicButton(); });
    m_soundButton = initCircleButton(912, settings()->getIsEffectSoundOn() ? "settings/sound_on.png"
                                                                           : "settings/sound_off.png",
                                     [this](engine::Ref*) { onClickSoundButton(); });
    initLanguage();
    init3CardContent();
    initLeftHandedContent();
    initAutoHintContent();
    initContactButton();
    initAboutButton();
    initVersion();
    return true;
}

void SettingsLayer::initTitle() {
    m_titleBG = settingsframe::titleBanner(m_bgNode);
    createTitle();
}

void SettingsLayer::createTitle() {
    // On a language change the former title is still in the tree and would show through the new
    // one.
    if (m_titleLabel) m_titleLabel->removeFromParent();
    m_titleLabel = settingsframe::titleLabel(m_bgNode, "Settings", 138);
}

void SettingsLayer::initCloseButton() {
    settingsframe::closeButton(m_bgNode, m_menu, [this](engine::Ref*) { onClickCloseButton(); });
}

engine::MenuItemSprite* SettingsLayer::initCircleButton(float x, const char* picture,
                                                        const engine::MenuItem::Callback& handler) {
    // The picture is made twice, since a node can have only one parent and the normal and pressed
    // faces are separate nodes.
    engine::MenuItemSprite* item = button(SpriteUtil::createWithSpriteFrameName(picture),
                                          SpriteUtil::createWithSpriteFrameName(picture), handler);
    place(m_menu, item, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(x), R(1392)));
    return item;
}

// The disabled face is changed along with the other two, so no state of the button can show the
// old picture.
void SettingsLayer::setCircleButton(engine::MenuItemSprite* item, const char* picture) {
    if (!item) return;
    item->setNormalImage(SpriteUtil::createWithSpriteFrameName(picture));
    item->setSelectedImage(SpriteUtil::createWithSpriteFrameName(picture));
    item->setDisabledImage(SpriteUtil::createWithSpriteFrameName(picture));
}

// Gives null when the row picture or the background is missing. The label, switch and language
// methods accept a null row, so the dialog still opens, only without that row.
engine::MenuItemSprite* SettingsLayer::initRow(float top, const engine::MenuItem::Callback& handler) {
    auto face = []() -> engine::Node* {
        engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("settings/content_bg.png");
        if (!bg) return nullptr;
        // Only the width is stretched; the height stays that of the picture.
        bg->setContentSize(engine::Size(R(kRowWidth), bg->getContentSize().height));
        bg->setCascadeOpacityEnabled(true);
        return bg;
    };
    engine::Node* normal = face();
    engine::Node* selected = face();
    if (!normal || !selected || !m_bgNode) {
        engine::log("SettingsLayer: the row picture settings/content_bg.png is missing, the row is left out");
        return nullptr;
    }
    engine::MenuItemSprite* row = engine::MenuItemSprite::create(normal, selected, handler);
    row->setCascadeOpacityEnabled(true);
    // The anchor is the top centre, so top is the row's upper edge. The callers pass 1206, 996,
    // 786 and 576, one row every 210 units. A row 1218 wide in a background of 1364 leaves 73 on
    // each side.
    place(m_menu, row, engine::Vec2(0.5f, 1.0f), engine::Vec2(m_bgNode->getContentSize().width / 2.0f, R(top)));
    return row;
}

// Takes the old label out and returns the new one. The caller has to store the result in the same
// field, or the next language change would try to remove the wrong label.
engine::Label* SettingsLayer::createRowLabel(engine::MenuItemSprite* row, engine::Label* old, const char* key) {
    if (!row) return nullptr;
    if (old) old->removeFromParent();
    engine::Label* label = rowLabel(text(key));
    // The text starts at the left margin and sits 10 units above the row's middle.
    place(row, label, engine::Vec2(0.0f, 0.5f), engine::Vec2(R(kRowMargin), row->getContentSize().height / 2.0f + R(10)));
    return label;
}

// The anchor is the right middle, so the switch ends one margin before the row's right edge
// whatever the width of its picture.
engine::Sprite* SettingsLayer::initSwitch(engine::MenuItemSprite* row, bool on) {
    if (!row) return nullptr;
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName(on ? "settings/switch_on.png" : "settings/switch_off.png");
    engine::Size size = row->getContentSize();
    place(row, sprite, engine::Vec2(1.0f, 0.5f), engine::Vec2(size.width - R(kRowMargin), size.height / 2.0f));
    return sprite;
}

// The sprite is passed by reference because it is replaced, not redrawn: the caller's field then
// points to the new one. With a null row the field becomes null.
void SettingsLayer::setSwitch(engine::Sprite*& sprite, engine::MenuItemSprite* row, bool on) {
    if (sprite) sprite->removeFromParent();
    sprite = initSwitch(row, on);
}

void SettingsLayer::initLanguage() {
    m_languageItem = initRow(1206, [this](engine::Ref*) { onClickLanguageButton(); });
    createLanguage();
}

// Runs at the start and again on each language change. The two labels are remade, while the arrow
// has no text and is found again by its name.
void SettingsLayer::createLanguage() {
    if (!m_languageItem) return;
    engine::Size size = m_languageItem->getContentSize();
    m_languageLabel = createRowLabel(m_languageItem, m_languageLabel, "Language");
    engine::Sprite* arrow = static_cast<engine::Sprite*>(m_languageItem->getChildByName("arrow"));
    if (!arrow) {
        arrow = SpriteUtil::createWithSpriteFrameName("settings/arrow_language.png");
        arrow->setName("arrow");
        place(m_languageItem, arrow, engine::Vec2(1.0f, 0.5f), engine::Vec2(size.width - R(kRowMargin), size.height / 2.0f));
    }
    if (m_languageTypeLabel) m_languageTypeLabel->removeFromParent();
    m_languageTypeLabel = rowLabel(text("LanguageType"));
    // The right edge stands two margins and the arrow's width before the row's end, which leaves
    // one margin between text and arrow. With an arrow 30 wide that is 1218 - 80 - 30 = 1108.
    place(m_languageItem, m_languageTypeLabel, engine::Vec2(1.0f, 0.5f),
          engine::Vec2(size.width - 2 * R(kRowMargin) - arrow->getContentSize().width, size.height / 2.0f + R(10)));
}

// The label is made apart from the switch, so that a language change can renew the label alone.
// The other two switch rows work the same way.
void SettingsLayer::init3CardContent() {
    m_threeCardItem = initRow(996, [this](engine::Ref*) { onClick3CardButton(); });
    create3CardContent();
    // Any count other than three shows as off, and the click handler judges it by the same test.
    m_threeCardSwitch = initSwitch(m_threeCardItem, settings()->getHeapTurnCount() == kHeapTurnCountThree);
}

void SettingsLayer::create3CardContent() { m_threeCardLabel = createRowLabel(m_threeCardItem, m_threeCardLabel, "3Card"); }

void SettingsLayer::initLeftHandedContent() {
    m_leftHandedItem = initRow(786, [this](engine::Ref*) { onClickLeftHandedButton(); });
    createLeftHandedContent();
    // Exactly 1 means on here, as in onClickLeftHandedButton.
    m_leftHandedSwitch = initSwitch(m_leftHandedItem, settings()->getLeftHandMode() == 1);
}

void SettingsLayer::createLeftHandedContent() {
    m_leftHandedLabel = createRowLabel(m_leftHandedItem, m_leftHandedLabel, "LeftHanded");
}

void SettingsLayer::initAutoHintContent() {
    m_autoHintItem = initRow(576, [this](engine::Ref*) { onClickAutoHintButton(); });
    createAutoHintContent();
    m_autoHintSwitch = initSwitch(m_autoHintItem, settings()->getAutoHint() == 1);
}

void SettingsLayer::createAutoHintContent() { m_autoHintLabel = createRowLabel(m_autoHintItem, m_autoHintLabel, "AutoHint"); }

void SettingsLayer::initContactButton() { createContactUsContent(); }
void SettingsLayer::initAboutButton() { createAboutContent(); }

namespace {
// The icon and the text stand centred together on the button picture.
engine::Node* iconButtonFace(const char* icon, const char* key) {
    engine::Sprite* bg = SpriteUtil::createWithSpriteFrameName("common/button2_1.png");
    bg->setCascadeOpacityEnabled(true);
    engine::Size size = bg->getContentSize();
    // The group's origin lies on the middle of the button, so x values below are offsets from that
    // middle.
    engine::Node* group = engine::Node::create();
    // Opacity has to be passed on at each level, or the icon and text would not fade together with
    // the button.
    group->setCascadeOpacityEnabled(true);
    place(bg, group, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    engine::Sprite* iconSprite = SpriteUtil::createWithSpriteFrameName(icon);
    engine::Label* label =
        hallkit::label(text(key), languageFont(), 76, withShadowAndOutline(kButtonColor, kButtonShadow, kButtonOutline));
    float iconWidth = iconSprite->getContentSize().width;
    float textWidth = label ? label->getContentSize().width : 0.0f;
    // Half the total width to the left of the middle. For an icon of 60 and a text of 200 the
    // total is 275 with the gap, so the icon starts at -137.5 and the text runs from -62.5 to
    // 137.5.
    float iconX = -(iconWidth + R(15) + textWidth) / 2.0f;
    place(group, iconSprite, engine::Vec2(0.0f, 0.5f), engine::Vec2(iconX, R(15)));
    place(group, label, engine::Vec2(0.0f, 0.5f), engine::Vec2(iconX + iconWidth + R(15), R(20)));
    return bg;
}
} // namespace

// The whole item is replaced, since its text is part of both faces. The old one leaves the menu
// first, so that two buttons never share the place. The anchor is the lower left corner, so x is
// the button's left edge.
engine::MenuItemSprite* SettingsLayer::createIconButton(engine::MenuItemSprite* old, engine::Node* normal,
                                                        engine::Node* selected, float x,
                                                        const engine::MenuItem::Callback& handler) {
    if (old) old->removeFromParent();
    engine::MenuItemSprite* item = button(normal, selected, handler);
    place(m_menu, item, engine::Vec2(0.0f, 0.0f), engine::Vec2(R(x), R(108)));
    return item;
}

engine::Node* SettingsLayer::createContactUsButtonSprite() { return iconButtonFace("settings/icon_email.png", "ContactUs"); }
engine::Node* SettingsLayer::createAboutButtonSprite() { return iconButtonFace("settings/icon_about.png", "About"); }

void SettingsLayer::createContactUsContent() {
    // The face is built twice, one node for the normal and one for the pressed state.
    m_contactUsButton = createIconButton(m_contactUsButton, createContactUsButtonSprite(), createContactUsButtonSprite(), 64,
                                         [this](engine::Ref*) { onClickContactUsButton(); });
}

void SettingsLayer::createAboutContent() {
    m_aboutButton = createIconButton(m_aboutButton, createAboutButtonSprite(), createAboutButtonSprite(), 706,
                                     [this](engine::Ref*) { onClickAboutButton(); });
}

// Made once and left alone by updateLanguage, because the version number has no translated text
// and uses a fixed font.
void SettingsLayer::initVersion() {
    if (!m_bgNode) return;
    place(m_bgNode, hallkit::label(quillo2d::QLAppHelper::appVersion(), kNumberFont, 40, colored(kVersionColor)),
          engine::Vec2(1.0f, 0.0f), engine::Vec2(m_bgNode->getContentSize().width - R(60), R(50)));
}

void SettingsLayer::onClickMusicButton() {
    SoundManager::playButtonEffect();
    // From here on means the state after the click, for the setting, the picture and the report
    // alike.
    bool on = !settings()->getIsBackgroundSoundOn();
    settings()->setIsBackgroundSoundOn(on);
    setCircleButton(m_musicButton, on ? "settings/music_on.png" : "settings/music_off.png");
    // Switching on picks the tune by where the dialog was opened: the map tune for the hall, the
    // game tune otherwise.
    if (!on) SoundManager::stopMapBGM();
    else if (m_from == kSettingsLayerFromHall) SoundManager::playMapBGM();
    else SoundManager::playGameBGM();
    umengClickMusicButton(on);
    DataManager::saveAppData();
}

void SettingsLayer::onClickSoundButton() {
    // Asked for before the flip, so this call still runs under the old setting.
    SoundManager::playButtonEffect();
    bool on = !settings()->getIsEffectSoundOn();
    settings()->setIsEffectSoundOn(on);
    setCircleButton(m_soundButton, on ? "settings/sound_on.png" : "settings/sound_off.png");
    umengClickSoundButton(on);
    DataManager::saveAppData();
}

void SettingsLayer::onClick3CardButton() {
    SoundManager::playButtonEffect();
    // Three turns into one, and any other count turns into three.
    bool on = settings()->getHeapTurnCount() != kHeapTurnCountThree;
    settings()->setHeapTurnCount(on ? kHeapTurnCountThree : kHeapTurnCountOne);
    DataManager::saveAppData();
    setSwitch(m_threeCardSwitch, m_threeCardItem, on);
    umengClick3CardButton(on);
}

void SettingsLayer::onClickLeftHandedButton() {
    SoundManager::playButtonEffect();
    // Any mode other than 1 counts as off and is switched to 1.
    bool on = settings()->getLeftHandMode() != 1;
    settings()->setLeftHandMode(on ? 1 : 0);
    DataManager::saveAppData();
    setSwitch(m_leftHandedSwitch, m_leftHandedItem, on);
    umengClickLeftHandButton(on);
    // Comes after the new mode is set and saved, so a listener that reads the settings finds the
    // new value. The callback may be empty.
    if (leftHandChangedCallback) leftHandChangedCallback();
}

void SettingsLayer::onClickAutoHintButton() {
    SoundManager::playButtonEffect();
    // Works like the left-handed switch, but without a callback.
    bool on = settings()->getAutoHint() != 1;
    settings()->setAutoHint(on ? 1 : 0);
    DataManager::saveAppData();
    setSwitch(m_autoHintSwitch, m_autoHintItem, on);
    umengClickAutoHintButton(on);
}

void SettingsLayer::onClickLanguageButton() {
    SoundManager::playButtonEffect();
    showSettingsLanguageLayer();
}

void SettingsLayer::showSettingsLanguageLayer() {
    SettingsLanguageLayer* language = SettingsLanguageLayer::create();
    if (!language) return;
    // Set before the dialog is shown, so no choice can be missed. It captures a bare this, so the
    // language dialog must not outlive this one, whose child it is.
    language->languageChangedCallback = [this]() { updateLanguage(); };
    language->setAnimation(Pop);
    language->showInNode(this);
    // onKeyReleased looks for this tag; without it a key would close the settings dialog
    // underneath instead.
    language->setTag(kAlertTag);
}

void SettingsLayer::onClickContactUsButton() {
    SoundManager::playButtonEffect();
    quillo2d::QLAppHelper::showContactEmail();
    // This button has no on or off state, so the report carries a plain click count.
    umengClickContactUsButton();
}

void SettingsLayer::onClickAboutButton() {
    SoundManager::playButtonEffect();
    showSettingsAboutLayer();
    umengClickAboutButton();
}

void SettingsLayer::showSettingsAboutLayer() {
    SettingsAboutLayer* about = SettingsAboutLayer::create();
    if (!about) return;
    about->setAnimation(Pop);
    about->showInNode(this);
    // Shares the tag with the language dialog, so one lookup in onKeyReleased covers both.
    about->setTag(kAlertTag);
}

// Called by the language dialog after the language has been switched. It remakes everything that
// carries translated text; the switches and round buttons hold only pictures and keep their state.
void SettingsLayer::updateLanguage() {
    createTitle();
    createLanguage();
    create3CardContent();
    createLeftHandedContent();
    createAutoHintContent();
    createContactUsContent();
    createAboutContent();
    // Passed on last, when this dialog's own texts are already renewed.
    if (languageChangedCallback) languageChangedCallback();
}

void SettingsLayer::umengClickMusicButton(bool on) { report("MusicButton", on); }
void SettingsLayer::umengClickSoundButton(bool on) { report("SoundButton", on); }
void SettingsLayer::umengClick3CardButton(bool on) { report("3CardButton", on); }
void SettingsLayer::umengClickLeftHandButton(bool on) { report("LeftHandButton", on); }
void SettingsLayer::umengClickAutoHintButton(bool on) { report("AutoHintButton", on); }
void SettingsLayer::umengClickContactUsButton() { UmengManager::event(kEventID, {{"ContactUsButton", "ClickCount"}}); }
void SettingsLayer::umengClickAboutButton() { UmengManager::event(kEventID, {{"AboutButton", "ClickCount"}}); }

void SettingsLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void SettingsLayer::closeAction() {
    // The close button, a touch outside and a key release all come here, and a request during the
    // opening or closing animation is ignored.
    if (isShowing() || isDismissing()) return;
    dismiss();
}

void SettingsLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The banner is tested along with the background, so a touch on the part that stands above the
    // frame does not close the dialog.
    if (settingsframe::isOutside(touch, m_container, m_bgNode, m_titleBG)) closeAction();
}

void SettingsLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void SettingsLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // A key release closes one dialog at a time, the top one first. While a child is still
    // attached it gets the key, even during its own animation, when it ignores it. The cast gives
    // null when there is no child with the tag or it is no alert, and then this dialog closes.
    if (auto* child = dynamic_cast<quillo2d::QLAlertBase*>(getChildByTag(kAlertTag))) {
        child->onKeyReleased(keyCode, event);
        return;
    }
    closeAction();
}
