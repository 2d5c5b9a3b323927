#pragma once
// Asks before the deal editor clears its layout: "确认" runs the confirm callback, "取消" or a touch
// anywhere else only closes the question.
#include <functional>

#include "framework/ui/QLAlertBase.h"

class ResetConfirmLayer : public quillo2d::QLAlertBase {
public:
    static ResetConfirmLayer* create();
    ~ResetConfirmLayer() override;
    bool init() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;

    void setConfirmButtonCallback(const std::function<void()>& callback) { m_confirmCallback = callback; }
    void onClickConfirmButton(engine::Ref* sender);
    void onClickCancelButton(engine::Ref* sender);
    void closeAction();

private:
    using quillo2d::QLAlertBase::init;
    std::function<void()> m_confirmCallback;
};
