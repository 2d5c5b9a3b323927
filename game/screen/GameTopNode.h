#pragma once
// The game screen's top bar: level, score, clock and moves under their localised titles, and
// the pause button at the right. Its size is the room the screen keeps above the card table.
#include <functional>

#include "engine/media/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

class GameTopNode : public engine::Node {
public:
    std::function<void()> pauseCallback;

    static GameTopNode* create(float designWidth);
    virtual bool init(float designWidth);

    void setLevel(int level);
    void setScore(int score);
    void setTime(int seconds);
    void setMoves(int moves);
    void updateLanguage();
    engine::Size getSize() const;
    void onClickPauseButton();

    engine::Menu* getMenu() const { return m_menu; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Label* getTimeLabel() const { return m_timeLabel; }
    engine::Label* getMovesLabel() const { return m_movesLabel; }
    engine::Label* getLevelTitle() const { return m_levelTitle; }
    engine::Label* getScoreTitle() const { return m_scoreTitle; }
    engine::Label* getTimeTitle() const { return m_timeTitle; }
    engine::Label* getMovesTitle() const { return m_movesTitle; }

protected:
    using engine::Node::init;
    virtual void initBG();
    virtual void initPauseButton(float designWidth);
    void initLevelLabel();
    void initScoreLabel();
    void initTimeLabel();
    void initMovesLabel();
    void createLevelTitle();
    void createScoreTitle();
    void createTimeTitle();
    void createMovesTitle();
    engine::Label* createValue(const std::string& text, float referenceX);
    engine::Label* createTitle(engine::Label* previous, const std::string& key, engine::Label* value);
    // The bar height less the top strip: rows are placed from there down.
    float itemTop() const;

    engine::Menu* m_menu = nullptr; // children of the bar
    engine::Label* m_levelTitle = nullptr;
    engine::Label* m_scoreTitle = nullptr;
    engine::Label* m_timeTitle = nullptr;
    engine::Label* m_movesTitle = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::Label* m_timeLabel = nullptr;
    engine::Label* m_movesLabel = nullptr;
    float m_designWidth = 0.0f;
};
