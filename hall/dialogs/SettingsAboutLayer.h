#pragma once
// The about dialog over the settings dialog: the about text and the terms-of-use and
// privacy-policy pages of the maker's site.
#include "engine/media/Sprite.h"
#include "engine/scene/MenuItem.h"
#include "framework/ui/QLAlertBase.h"

class SettingsAboutLayer : public quillo2d::QLAlertBase {
public:
    static SettingsAboutLayer* create();
    ~SettingsAboutLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickTermsButton();
    void onClickPolicyButton();
    void onClickCloseButton();
    void closeAction();

    engine::Sprite* getTitleBG() const { return m_titleBG; }
    // The about text's line spacing for the game language, in reference units.
    static float contentLineSpacing();

private:
    void initTitle();
    void initCloseButton();
    void initBG();
    void initContent();
    void initButton(float x, const char* key, const engine::MenuItem::Callback& handler);
    engine::Node* createButtonSprite(const char* key);

    engine::Sprite* m_titleBG = nullptr; // held by the tree
};
