#pragma once
// The visible part of the shuffle prop: the hidden cards gather, riffle and are dealt out again.
// When either list is empty it shows a one-second message instead.
#include <functional>

#include "game/rules/HintData.h"
#include "framework/ui/QLAlertBase.h"

class ShuffleLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> closeCallback;

    static ShuffleLayer* create(const HintList& gathering, const HintList& dealing);
    ~ShuffleLayer() override;
    virtual bool init(const HintList& gathering, const HintList& dealing);

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;

    void closeAction();
    void closeShuffle();
    void autoRemoveMoveColumnNode(engine::Ref* object);
    bool isMessageMode() const { return m_gathering.empty() || m_dealing.empty(); }

    // The wait of one move: its source column plus index, a tenth of a second each.
    static float moveDelay(const HintData* move);
    // The deepest wait of the gathering moves that sets the riffle's start: neither tableau
    // column 1 nor the waste counts, and the stock is not moved at all.
    static float gatherDelay(const HintList& gathering);

protected:
    using QLAlertBase::init;
    void showMessage();
    void playShuffle();

    HintList m_gathering;
    HintList m_dealing;
};
