#pragma once
// The visible part of the magic prop: the moved run flies from its old place through the middle
// of the screen to its new one while the magic effect plays at the source. With no move it shows
// a one-second message instead.
#include <functional>

#include "game/rules/HintData.h"
#include "framework/ui/QLAlertBase.h"

class MagicLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> closeCallback;

    static MagicLayer* create(const HintList& moves);
    ~MagicLayer() override;
    virtual bool init(const HintList& moves);

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;

    void closeAction();
    void closeMagic();
    void magicEffect(HintData* move);
    bool isMessageMode() const { return m_moves.empty(); }

protected:
    using QLAlertBase::init;
    void showMessage();
    void playMove(HintData* move);

    HintList m_moves;
};
