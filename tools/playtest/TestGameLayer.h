#pragma once
// Measures how winnable generated deals are: for a draw size and an easiness it generates deals
// the way a level without a stored deal is generated, plays each of them many times with random
// play-outs and writes the win rate of every deal and summary figures into a report under
// "Verification/". Each deal and each play-out is one step 0.1 s after the previous one, so the
// screen shows running figures.
#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class EditBox;
class Label;
class Menu;
class Scene;
} // namespace engine
class GameData;

class TestGameLayer : public engine::Layer {
public:
    enum Input { kInputTurn, kInputEasy, kInputCount, kInputPlay, kInputNum };
    enum Value {
        kValueDeal, kValueValidRatio, kValueValid, kValueInvalid, kValueMaxTries, kValueAverageTries,
        kValueMaxSearch, kValueAverageSearch, kValueMaxPlayout, kValueAveragePlayout, kValuePlays,
        kValueWinRate, kValueWins, kValueLosses, kValueNum
    };
    static constexpr float kStepDelay = 0.1f;

    static engine::Scene* scene();
    static TestGameLayer* create();
    ~TestGameLayer() override;
    bool init() override;

    void backAction(engine::Ref* sender);
    void playAction(engine::Ref* sender);
    void verification();
    void difficulty(GameData* game);

    engine::EditBox* getInput(Input input) const { return m_inputs[input]; }
    engine::Label* getValueLabel(Value value) const { return m_values[value]; }
    bool isRunning() const { return m_running; }
    const std::string& getReportText() const { return m_report; }
    // The report of the last run's inputs, under the writable folder.
    std::string getReportFile() const;

private:
    void addRow(int row, const char* leftCaption, engine::Node* leftValue, const char* rightCaption,
                engine::Node* rightValue, bool isInput);
    engine::Label* valueLabel();
    void show(Value value, const std::string& text);
    void after(const std::function<void()>& step);
    void endRun();
    void writeReport();

    engine::Menu* m_menu = nullptr;
    engine::EditBox* m_inputs[kInputNum] = {};
    engine::Label* m_values[kValueNum] = {};
    int m_turnCount = 1;
    int m_easy = 100;
    int m_count = 100;
    int m_play = 500;
    int m_dealCounter = 0;
    int m_playCounter = 0;
    int m_validCount = 0;
    int m_invalidCount = 0;
    int m_maxTries = 0;
    int m_totalTries = 0;
    float m_maxSearchTime = 0.0f;
    float m_totalSearchTime = 0.0f;
    float m_maxPlayoutTime = 0.0f;
    float m_totalPlayoutTime = 0.0f;
    int m_wins = 0;
    int m_losses = 0;
    int m_dealWins = 0;
    int m_dealLosses = 0;
    bool m_running = false;
    std::string m_report;
    GameData* m_game = nullptr; // the deal being played, retained
};
