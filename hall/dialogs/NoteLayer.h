#pragma once
// The terms note shown at each hall entry until the player accepts the terms of use and the
// privacy policy; only its Accept button closes it.
#include "engine/media/Sprite.h"
#include "engine/scene/MenuItem.h"
#include "framework/ui/QLAlertBase.h"

class NoteLayer : public quillo2d::QLAlertBase {
public:
    static NoteLayer* create();
    ~NoteLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickTermsOfUse();
    void onClickPrivacyPolicy();
    void onClickAcceptButton();

    engine::Sprite* getTitleBG() const { return m_titleBG; }
    engine::MenuItem* getAcceptButton() const { return m_acceptButton; }
    engine::MenuItem* getTermsLink() const { return m_termsLink; }
    engine::MenuItem* getPrivacyLink() const { return m_privacyLink; }

private:
    void initTitle();
    void initContent();
    void initLinks();
    void initAcceptButton();

    engine::Sprite* m_titleBG = nullptr; // children: held by the tree
    engine::MenuItem* m_acceptButton = nullptr;
    engine::MenuItem* m_termsLink = nullptr;
    engine::MenuItem* m_privacyLink = nullptr;
};
