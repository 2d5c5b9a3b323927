/*
 * Declares an alert that reports a language change through one callback and closes itself. The
 * callback is set between create and showing, and the update methods may run repeatedly, since
 * they replace the nodes they made before.
 */
#pragma once
// The language dialog over the settings dialog: English, simplified and traditional Chinese,
// switched at once and stored.
#include <functional>
#include <string>

#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/MenuItem.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/ui/QLAlertBase.h"
#include "framework/ui/QLLanguageManager.h"

class SettingsLanguageLayer : public quillo2d::QLAlertBase {
public:
    // Called after the new language is stored and this dialog is redrawn, and not when the current
    // language is chosen again. It may stay empty.
    std::function<void()> languageChangedCallback;

    static SettingsLanguageLayer* create();
    ~SettingsLanguageLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickEnglishButton();
    void onClickChineseSimpleButton();
    void onClickChineseComplexButton();
    void onClickCloseButton();
    void closeAction();

    void updateMenuItems();
    void updateLanguage();
    static std::string getMenuItemContentByType(quillo2d::QLLanguageType type);

    // Null as long as init has not made the map.
    engine::MenuItemSprite* getLanguageItem(quillo2d::QLLanguageType type) const;
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Sprite* getTitleBG() const { return m_titleBG; }

    // These tags mark the name and the tick on a language item, so that updateMenuItems can find
    // and remove the old ones.
    static constexpr int kNameTag = 1;
    static constexpr int kTickTag = 2;

private:
    void initTitle();
    void createTitle();
    void initCloseButton();
    void initButtonBG();
    void initButton(quillo2d::QLLanguageType type, const engine::MenuItem::Callback& handler);
    void choose(quillo2d::QLLanguageType type);

    engine::Sprite* m_titleBG = nullptr; // held by the tree
    // Replaced on each language change, so a pointer taken earlier goes stale.
    engine::Label* m_titleLabel = nullptr;
    // Maps the language value to its menu item.
    quillo2d::QLDictionaryInt* m_languageItems = nullptr; // retained
};
