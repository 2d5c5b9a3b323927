#pragma once
// The visible part of the hint: the hint button drawn again above the dim, and each proposed
// move going out and back, one every 2.5 s. A touch or a key closes it at once.
#include <functional>

#include "game/rules/HintData.h"
#include "framework/ui/QLAlertBase.h"

class HintLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> closeCallback;

    static HintLayer* create(const HintList& moves);
    ~HintLayer() override;
    virtual bool init(const HintList& moves);

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    void closeAction();
    void closeHint();
    void autoRemoveMoveColumnNode(engine::Ref* object);
    void autoRemoveCardNode(engine::Ref* object);
    void heapTurnBack(HintData* move, float step, float delay);

protected:
    using QLAlertBase::init;
    void initHintButton();
    void playMove(HintData* move, float delay);

    bool m_isClosed = false;
};
