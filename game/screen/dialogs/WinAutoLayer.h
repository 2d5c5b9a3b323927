#pragma once
// The offer to finish the level automatically, shown once every tableau card lies face up: No
// plays on, Yes lets the table send the remaining cards home.
#include <functional>
#include <string>

#include "framework/ui/QLAlertBase.h"

class WinAutoLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> cancelCallback;
    std::function<void()> confirmCallback;

    static WinAutoLayer* create();
    ~WinAutoLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    engine::Vec2 alertOffset() override;
    float alertShadowOpacity() override;
    // Only the two buttons close the offer.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickCancelButton();
    void onClickConfirmButton();
    void closeAction();

protected:
    void initTitle();
    void initButton(float x, const std::string& frame, const std::string& key,
                    const engine::MenuItem::Callback& callback);
    engine::Node* createButtonSprite(const std::string& frame, const std::string& key);
};
