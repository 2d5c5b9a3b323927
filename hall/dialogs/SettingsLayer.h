/*
 * Declares a dialog on top of QLAlertBase that remembers which screen opened it and keeps pointers
 * to the rows, switches and buttons it shows. A SettingsLayerFrom value enters through create and
 * init and is read back with getFrom. Clicks have their own public handlers, and most of these
 * have a matching umeng method, which for the on/off settings takes the state as a bool. Two
 * public callbacks let the owner hear of left-hand and language changes. The private helpers pass
 * old and new nodes through arguments and results, so the fields must be kept in step with what
 * the tree holds.
 */
#pragma once
// The settings dialog of the hall and of the game screen: music and sound switches, the
// language row, the three-card, left-handed and automatic-hint switches, the support mail, the
// about dialog and the version. Every switch is stored at once.
#include <functional>

#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/MenuItem.h"
#include "framework/ui/QLAlertBase.h"

// A plain int, so the compiler accepts any number here; callers should pass one of the two
// constants below.
typedef int SettingsLayerFrom;
constexpr SettingsLayerFrom kSettingsLayerFromHall = 1;
constexpr SettingsLayerFrom kSettingsLayerFromGame = 2;

class SettingsLayer : public quillo2d::QLAlertBase {
public:
    static constexpr int kAlertTag = 5000;

    // Both callbacks are empty until an owner assigns them. Calling an empty std::function throws,
    // so test it before the call.
    std::function<void()> leftHandChangedCallback;
    std::function<void()> languageChangedCallback;

    static SettingsLayer* create(SettingsLayerFrom from);
    ~SettingsLayer() override;
    // Taking an argument hides the base's init() inside this class, so the base step has to be
    // called as QLAlertBase::init().
    bool init(SettingsLayerFrom from);

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickMusicButton();
    void onClickSoundButton();
    void onClickLanguageButton();
    void onClick3CardButton();
    void onClickLeftHandedButton();
    void onClickAutoHintButton();
    void onClickContactUsButton();
    void onClickAboutButton();
    void onClickCloseButton();
    void closeAction();

    void updateLanguage();
    void showSettingsLanguageLayer();
    void showSettingsAboutLayer();

    void umengClickMusicButton(bool on);
    void umengClickSoundButton(bool on);
    void umengClick3CardButton(bool on);
    void umengClickLeftHandButton(bool on);
    void umengClickAutoHintButton(bool on);
    void umengClickContactUsButton();
    void umengClickAboutButton();

    // The getters hand out the stored pointers without passing on ownership. A caller must not
    // release what it gets, and should expect null for a node that has not been built.
    SettingsLayerFrom getFrom() const { return m_from; }
    engine::Sprite* getTitleBG() const { return m_titleBG; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::MenuItemSprite* getMusicButton() const { return m_musicButton; }
    engine::MenuItemSprite* getSoundButton() const { return m_soundButton; }
    engine::MenuItemSprite* getLanguageItem() const { return m_languageItem; }
    engine::Label* getLanguageLabel() const { return m_languageLabel; }
    engine::Label* getLanguageTypeLabel() const { return m_languageTypeLabel; }
    engine::MenuItemSprite* getThreeCardItem() const { return m_threeCardItem; }
    engine::Label* getThreeCardLabel() const { return m_threeCardLabel; }
    engine::Sprite* getThreeCardSwitch() const { return m_threeCardSwitch; }
    engine::MenuItemSprite* getLeftHandedItem() const { return m_leftHandedItem; }
    engine::Sprite* getLeftHandedSwitch() const { return m_leftHandedSwitch; }
    engine::MenuItemSprite* getAutoHintItem() const { return m_autoHintItem; }
    engine::Sprite* getAutoHintSwitch() const { return m_autoHintSwitch; }
    engine::MenuItemSprite* getContactUsButton() const { return m_contactUsButton; }
    engine::MenuItemSprite* getAboutButton() const { return m_aboutButton; }

private:
    void initTitle();
    void createTitle();
    void initCloseButton();
    engine::MenuItemSprite* initCircleButton(float x, const char* picture, const engine::MenuItem::Callback& handler);
    void initLanguage();
    void createLanguage();
    void init3CardContent();
    void create3CardContent();
    void initLeftHandedContent();
    void createLeftHandedContent();
    void initAutoHintContent();
    void createAutoHintContent();
    void initContactButton();
    void initAboutButton();
    void createContactUsContent();
    void createAboutContent();
    engine::Node* createContactUsButtonSprite();
    engine::Node* createAboutButtonSprite();
    void initVersion();

    engine::MenuItemSprite* initRow(float top, const engine::MenuItem::Callback& handler);
    // The old label comes in as a plain pointer, so this method cannot change the field it was
    // read from; the caller has to store the result there itself.
    engine::Label* createRowLabel(engine::MenuItemSprite* row, engine::Label* old, const char* key);
    engine::Sprite* initSwitch(engine::MenuItemSprite* row, bool on);
    // The sprite pointer is taken by reference, unlike in createRowLabel, so a new sprite can be
    // written straight into the caller's field, such as m_threeCardSwitch.
    void setSwitch(engine::Sprite*& sprite, engine::MenuItemSprite* row, bool on);
    void setCircleButton(engine::MenuItemSprite* button, const char* picture);
    // Works on pointers passed by value, so the returned item must be assigned to the button's
    // field, or that field goes on naming the old one.
    engine::MenuItemSprite* createIconButton(engine::MenuItemSprite* old, engine::Node* normal, engine::Node* selected,
                                             float x, const engine::MenuItem::Callback& handler);

    SettingsLayerFrom m_from = kSettingsLayerFromHall;
    // These raw pointers do not keep their nodes alive. Whenever a node is taken out of the tree,
    // its field must be replaced or set to null before the next use.
    engine::Sprite* m_titleBG = nullptr; // every node below is held by the tree
    engine::Label* m_titleLabel = nullptr;
    engine::MenuItemSprite* m_musicButton = nullptr;
    engine::MenuItemSprite* m_soundButton = nullptr;
    engine::MenuItemSprite* m_languageItem = nullptr;
    engine::Label* m_languageLabel = nullptr;
    engine::Label* m_languageTypeLabel = nullptr;
    engine::MenuItemSprite* m_threeCardItem = nullptr;
    engine::Label* m_threeCardLabel = nullptr;
    engine::Sprite* m_threeCardSwitch = nullptr;
    engine::MenuItemSprite* m_leftHandedItem = nullptr;
    engine::Label* m_leftHandedLabel = nullptr;
    engine::Sprite* m_leftHandedSwitch = nullptr;
    engine::MenuItemSprite* m_autoHintItem = nullptr;
    engine::Label* m_autoHintLabel = nullptr;
    engine::Sprite* m_autoHintSwitch = nullptr;
    engine::MenuItemSprite* m_contactUsButton = nullptr;
    engine::MenuItemSprite* m_aboutButton = nullptr;
};
