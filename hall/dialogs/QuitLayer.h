#pragma once
// The quit dialog the back key opens in the hall: back to the map, or save everything and end
// the application.
#include "engine/media/Sprite.h"
#include "framework/ui/QLAlertBase.h"

class QuitLayer : public quillo2d::QLAlertBase {
public:
    static QuitLayer* create();
    ~QuitLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickCloseButton();
    void onClickContinueButton();
    void onClickQuitButton();
    // Saves and asks the host to end the application, once per process.
    static void exitGame();
    void closeAction();

    static bool isExitingGame() { return s_isExitingGame; }
    engine::Sprite* getTitleBG() const { return m_titleBG; }

private:
    void initTitle();
    void initCloseButton();
    void initContent();
    void initButton(const char* frame, const char* key, float dx, const engine::Color4B& color,
                    const engine::Color4B& shadow, const engine::Color4B& outline,
                    const engine::MenuItem::Callback& callback);

    static bool s_isExitingGame;
    engine::Sprite* m_titleBG = nullptr; // a child of the background
};
