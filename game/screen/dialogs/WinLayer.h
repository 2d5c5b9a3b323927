#pragma once
// The level-won dialog: the win effect, the level number, the final score, time and moves each
// beside the player's best, a new-record mark, the coin bonus, and Continue to the hall.
#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "framework/ui/QLAlertBase.h"

namespace engine {
class SkeletonAnimation;
}

// When the level number shows; the game screen also waits this long before it tries an
// interstitial after a win.
constexpr float kTimeWinEffect = 0.6f;

class WinLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> continueCallback;

    static WinLayer* create(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                            bool isNewRecord, int coins);
    ~WinLayer() override;
    virtual bool init(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                      bool isNewRecord, int coins);

    engine::Node* getBGNode() override;
    // The back key continues, without the button sound.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    void onClickWinButton();
    engine::Layer* getContentLayer() const { return m_contentLayer; }
    engine::SkeletonAnimation* getWinEffect() const { return m_winEffect; }

protected:
    using QLAlertBase::init;
    void initWinIcon(int level);
    void initWinNew(bool isNewRecord);
    void initBest();
    void initScore(int score, int best);
    void initTime(int time, int best);
    void initMoves(int moves, int best);
    void initBonus(int coins);
    void initWinButton();
    engine::Node* initData(float y, const std::string& title, const std::string& value, const std::string& best);
    void createWinEffectPartical();
    void createLV(int level);
    engine::Node* createWinButtonSprite();

    engine::SkeletonAnimation* m_winEffect = nullptr; // a child of the content layer
    engine::Layer* m_contentLayer = nullptr;          // a child of the container
};
