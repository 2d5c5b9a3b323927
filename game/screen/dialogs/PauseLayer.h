#pragma once
// The pause dialog: new deal, replay, back to the hall, or close. It only reports the choice
// through its callbacks; the game screen decides what a choice does.
#include <functional>
#include <string>

#include "engine/media/Sprite.h"
#include "framework/ui/QLAlertBase.h"

class PauseLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> closeCallback;
    std::function<void()> newGameCallback;
    std::function<void()> replayCallback;
    std::function<void()> homePageCallback;

    static PauseLayer* create();
    ~PauseLayer() override;
    bool init() override;

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;

    void onClickNewGameButton();
    void onClickReplayButton();
    void onClickHomePageButton();
    void onClickCloseButton();
    void closeAction();

    engine::Sprite* getTitleBG() const { return m_titleBG; }

protected:
    void initTitle();
    void initCloseButton();
    void initButton(float y, const std::string& backgroundFrame, const std::string& iconFrame,
                    const std::string& textKey, const engine::MenuItem::Callback& callback);
    engine::Node* createButtonSprite(const std::string& backgroundFrame, const std::string& iconFrame,
                                     const std::string& textKey);
    // A second press of the back key or a touch during the closing must not report a second close.
    void closeWithCallback();

    engine::Sprite* m_titleBG = nullptr; // a child of the background
};
