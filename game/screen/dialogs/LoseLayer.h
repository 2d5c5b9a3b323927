#pragma once
// The end of moves: type 1 is the one-second banner saying no move is left, type 2 the
// out-of-cards dialog with close, Replay and a play-on button that uses a magic prop or offers
// a free rewarded video once per level within the daily limit.
#include <functional>

#include "app/records/PropData.h"
#include "framework/core/QLEvent.h"
#include "framework/ui/QLAlertBase.h"

class LoseLayer : public quillo2d::QLAlertBase {
public:
    static constexpr int kTouchActionTag = 1000;
    enum Mode : int { kModeReplayOnly = 1, kModeUseProp = 2, kModeVideo = 3 };

    std::function<void()> closeCallback;
    std::function<void()> replayCallback;
    std::function<void(PropType)> usePropCallback;
    std::function<void(PropType)> videoCallback;

    static LoseLayer* create(int type);
    ~LoseLayer() override;
    virtual bool init(int type);

    engine::Node* getBGNode() override;
    void didShow() override;
    void onEnter() override;
    void onExit() override;
    // Only the buttons close the dialog; the banner is closed by the game screen.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickCloseButton();
    void onClickLoseReplayButton();
    void onClickPropButton();
    void disableMenuForVideoAd();
    void enableMenuForVideoAd();
    void closeAction();

    void videoDidCache(quillo2d::QLEvent* event);
    void videoDidComplete(quillo2d::QLEvent* event);
    void videoDidShowFailed(quillo2d::QLEvent* event);
    void videoDidClose(quillo2d::QLEvent* event);
    void rewardWithAdVideoCompleted();
    void umengVideoBonus();

    int getType() const { return m_type; }
    int getMode() const { return m_mode; }

protected:
    using QLAlertBase::init;
    void initLose();
    void initLose2();
    engine::Node* createReplayButtonSprite();
    engine::Node* createPropButtonSprite();

    int m_type = 0;
    int m_mode = 0;
};
