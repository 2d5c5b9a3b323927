#pragma once
// The screen on which one level is played: the background, the two bars and the card table.
// It runs the one-second clock and the automatic hint, turns the prop buttons into prop use or
// the purchase dialog, opens the pause, settings and end-of-game dialogs, and books the outcome
// of every game into the player data. The deal editor's test play derives from it.
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/rules/GameData.h"
#include "game/rules/HintData.h"
#include "app/records/PropData.h"
#include "framework/ui/QLAlertBase.h"

class GameBottomNode;
class GameTopNode;
class TableLayer;

class GameLayer : public engine::Layer {
public:
    static constexpr int kAlertTag = 5000;
    static constexpr float kClockInterval = 1.0f;
    static constexpr int kAutoHintIdleTicks = 29;
    static constexpr float kSceneFadeTime = 0.5f;

    static engine::Scene* scene(GameData* data);
    static GameLayer* create(GameData* data);
    ~GameLayer() override;

    virtual bool init(GameData* data);
    virtual void initBG();
    virtual void initTableLayer(float designWidth);
    virtual void initGameTopNode(float designWidth);
    virtual void initGameBottomNode();
    virtual void enableTouch();
    virtual void disableTouch();
    virtual void timerHandler(float dt);

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    engine::Size getTopNodeSize() const;
    engine::Size getBottomNodeSize() const;
    engine::Size getTableLayerSize() const;

    void startTime();
    void stopTime();

    // Dialogs.
    void showPauseLayer();
    void showSettingsLayer();
    void showPropLayer(PropType type);
    void showMagicLayer(const HintList& moves);
    void showShuffleLayer(const HintList& gathering, const HintList& dealing);
    void showHintLayer(const HintList& hints);
    void showWinAutoLayer();
    void showWinLayer(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                      bool isNewRecord, int coins);
    void showLoseLayer(int type);
    // The open dialog (the newest one that is not closing), or null.
    quillo2d::QLAlertBase* getOpenAlert() const;

    // Props.
    void onClickMagicButton();
    void onClickShuffleButton();
    void onClickHintButton();
    void onClickUndoButton();
    void magic();
    void shuffle();
    void hint(bool all);
    void undo();
    void closeMagic();
    void closeShuffle();
    void closeHint();
    void updateProp(PropType type);

    // Table callbacks.
    void addMoves();
    void updateScore(int points);
    void winAuto();
    void win();
    void lose();
    void lose2();

    // End of game and leaving.
    void onClickWinAutoCancelButton();
    void onClickWinAutoConfirmButton();
    void tryVideo();
    void onClickWinButton();
    void onClickLoseReplayButton();
    void onClickLoseCloseButton();
    void loseUseProp(PropType type);
    void loseVideo(PropType type);
    void onClickPauseButton();
    void onClickClosePauseButton();
    void onClickNewGameButton();
    void newGame();
    void onClickReplayButton();
    void replayGame();
    void onClickHomePageButton();
    void toHall();
    void onClickSettingsButton();
    void onClickLeftHandButton();
    void updateLanguage();
    void umengFinishLevel();
    void umengFailLevel();
    void umengExitLevel();

    // The final score of a win: grows with the raw score, falls slowly with time and moves.
    static int finalScore(int rawScore, int seconds, int moves);
    // The coins a win of the level pays: more for later levels, at most 30.
    static int winCoins(int level);

    GameData* getGameData() const { return m_gameData; }
    TableLayer* getTableLayer() const { return m_tableLayer; }
    GameTopNode* getGameTopNode() const { return m_gameTopNode; }
    GameBottomNode* getGameBottomNode() const { return m_gameBottomNode; }
    bool isTimeRunning() const { return m_isTimeRunning; }
    int getIdleCount() const { return m_idleCount; }
    bool isKeepResources() const { return m_isKeepResources; }
    bool isLeaving() const { return m_isLeaving; }

protected:
    using engine::Layer::init;
    bool isPlaying() const;
    // A prop button: the prop is used when the player has one, else its purchase dialog opens.
    void useOrOfferProp(PropType type, const std::function<void()>& use);
    void consumeProp(PropType type);
    // Total time, a loss and the end of the streak: a game left unfinished.
    void bookExit();
    void replaceScene(engine::Scene* scene);
    void runAfter(float delay, const std::function<void()>& function);
    void addAlert(quillo2d::QLAlertBase* alert, quillo2d::QLAlertBase::Animation animation);

    GameData* m_gameData = nullptr;
    TableLayer* m_tableLayer = nullptr;
    GameTopNode* m_gameTopNode = nullptr;
    GameBottomNode* m_gameBottomNode = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    bool m_isTimeRunning = false;
    int32_t m_idleCount = 0;
    bool m_isKeepResources = false;
    bool m_isLeaving = false;
    // One booking per game, however many fly-outs end.
    bool m_isWinBooked = false;
};
