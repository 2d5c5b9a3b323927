/*
 * Generates deals and plays each of them many times to measure win rates, showing running figures
 * and writing a CSV report. playAction() reads the settings and starts the run; verification()
 * makes one deal and passes it to difficulty(), which plays it once per step until the wanted
 * number is reached and then asks for the next deal. Steps are chained through after() instead of
 * a loop, so control returns to the engine between them. When the deals are used up, or a game
 * cannot be created, endRun() works out the averages and saves the report.
 */
#include "tools/playtest/TestGameLayer.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "app/records/LevelCfg.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/EditBox.h"
#include "engine/media/Label.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLDate.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/GameData.h"
#include "game/rules/TableData.h"
#include "tools/menu/TestLayer.h"

using namespace quillo2d;

namespace {
const char* const kFontName = "Arial";
constexpr float kValueFontSize = 14.0f;
constexpr float kMenuFontSize = 22.0f;
constexpr float kSceneFadeTime = 0.5f;
const engine::Size kInputSize(50.0f, 25.0f);
const engine::Color3B kInputColor(255, 0, 0);
// Generated as a level without a stored deal: its number only names the record.
constexpr int kGeneratedLevel = 20;
constexpr int kMaxEasy = 100;
// A deal that took more tries than this counts as invalid; exactly 100 is still valid.
constexpr int kInvalidTries = 100;
const char* const kReportFolder = "Verification/";

// The pattern must take one floating-point value; a result too long for the buffer is cut.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string intText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

engine::Scene* TestGameLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TestGameLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TestGameLayer* TestGameLayer::create() {
    return engine::createInitialized<TestGameLayer>([](TestGameLayer* layer) { return layer->init(); });
}

// Leaving in the middle of a run can leave a deal held, so its reference is given up here.
TestGameLayer::~TestGameLayer() { engine::safeRelease(m_game); }

bool TestGameLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();

    // These texts are placed by index, so their order must follow the kInput constants used to
    // read the boxes.
    const char* initial[kInputNum] = {"1", "100", "100", "500"};
    for (int i = 0; i < kInputNum; ++i) {
        m_inputs[i] = engine::EditBox::create(kInputSize, "editBg.png");
        if (!m_inputs[i]) return false;
        m_inputs[i]->setFont(kFontName, kValueFontSize);
        m_inputs[i]->setFontColor(kInputColor);
        m_inputs[i]->setText(initial[i]);
    }
    // The labels must exist before the rows below place them and add them to the layer.
    for (int i = 0; i < kValueNum; ++i) m_values[i] = valueLabel();

    addRow(9, "翻牌张数: ", m_inputs[kInputTurn], "翻牌简单程度: ", m_inputs[kInputEasy], true);
    addRow(8, "总局数: ", m_inputs[kInputCount], "每局次数: ", m_inputs[kInputPlay], true);
    addRow(7, "当前游戏局数: ", m_values[kValueDeal], "有效比例: ", m_values[kValueValidRatio], false);
    addRow(6, "有效次数: ", m_values[kValueValid], "可能无效次数: ", m_values[kValueInvalid], false);
    addRow(5, "有效最大找寻次数: ", m_values[kValueMaxTries], "有效平均找寻次数: ", m_values[kValueAverageTries], false);
    addRow(4, "有效最大找寻时间: ", m_values[kValueMaxSearch], "有效平均找寻时间: ", m_values[kValueAverageSearch],
           false);
    addRow(3, "跑完一局最大时间: ", m_values[kValueMaxPlayout], "跑完一局平均时间: ", m_values[kValueAveragePlayout],
           false);
    addRow(2, "游戏次数: ", m_values[kValuePlays], "胜率: ", m_values[kValueWinRate], false);
    addRow(1, "胜利次数: ", m_values[kValueWins], "失败次数: ", m_values[kValueLosses], false);

    float top = win.height - QLResolutionManager::getSafeTopEdge();
    auto* back = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("返回", kFontName, kMenuFontSize),
                                               [this](engine::Ref* sender) { backAction(sender); });
    back->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    back->setPosition(engine::Vec2(QLResolutionManager::getSafeLeftEdge(), top));
    auto* play = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("测试", kFontName, kMenuFontSize),
                                               [this](engine::Ref* sender) { playAction(sender); });
    play->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    play->setPosition(engine::Vec2(win.width - QLResolutionManager::getSafeRightEdge(), top));
    m_menu = engine::Menu::create({back, play});
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu);
    return true;
}

engine::Label* TestGameLayer::valueLabel() {
    return engine::Label::createWithSystemFont("0", kFontName, kValueFontSize);
}

void TestGameLayer::addRow(int row, const char* leftCaption, engine::Node* leftValue, const char* rightCaption,
                           engine::Node* rightValue, bool isInput) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Rows count upwards from the bottom in tenths of the height, so row 9 is near the top.
    float y = win.height * row / 10.0f;
    const char* captions[2] = {leftCaption, rightCaption};
    engine::Node* values[2] = {leftValue, rightValue};
    for (int side = 0; side < 2; ++side) {
        engine::Label* caption = engine::Label::createWithSystemFont(captions[side], kFontName, kValueFontSize);
        if (isInput) caption->setTextColor(engine::Color4B(255, 0, 0, 255));
        caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Captions and values alternate on the fifths of the width: at 480 the captions stand at
        // 96 and 288, the values at 192 and 384.
        caption->setPosition(engine::Vec2(win.width * (1 + 2 * side) / 5.0f, y));
        addChild(caption);
        values[side]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        values[side]->setPosition(engine::Vec2(win.width * (2 + 2 * side) / 5.0f, y));
        addChild(values[side]);
    }
}

void TestGameLayer::show(Value value, const std::string& text) { m_values[value]->setString(text); }

// Runs the step as a delayed action on this layer. The pause gives the labels a chance to be
// drawn, and because each step returns before the next begins, a long run does not deepen the call
// stack.
void TestGameLayer::after(const std::function<void()>& step) {
    runAction(engine::Sequence::create({engine::DelayTime::create(kStepDelay), engine::CallFunc::create(step)}));
}

// The settings are part of the name, for example Turn1_Easy50_Count10_Play20_WinRates.csv, so a
// second run with the same settings writes to the same path. The fields hold the corrected inputs
// once playAction() has run.
std::string TestGameLayer::getReportFile() const {
    char name[96];
    std::snprintf(name, sizeof name, "Turn%d_Easy%d_Count%d_Play%d_WinRates.csv", m_turnCount, m_easy, m_count, m_play);
    return engine::FileUtils::getInstance()->getWritablePath() + kReportFolder + name;
}

void TestGameLayer::backAction(engine::Ref*) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, TestLayer::scene()));
}

void TestGameLayer::playAction(engine::Ref*) {
    // The counters and the report are shared by the whole run, so a tap while one is going is
    // ignored.
    if (m_running) return;
    m_turnCount = std::atoi(m_inputs[kInputTurn]->getText().c_str());
    // Any input other than the three-card value, including text that atoi reads as 0, falls back
    // to one card.
    if (m_turnCount != kHeapTurnCountThree) m_turnCount = kHeapTurnCountOne;
    m_easy = std::atoi(m_inputs[kInputEasy]->getText().c_str());
    // As unsigned, a negative number becomes very large, so one comparison catches both ends: -5
    // and 250 both become 100, while 0 stays 0.
    if (static_cast<unsigned int>(m_easy) > static_cast<unsigned int>(kMaxEasy)) m_easy = kMaxEasy;
    // Below one deal or one play a run would never reach its end; one of each still reports.
    m_count = std::max(1, std::atoi(m_inputs[kInputCount]->getText().c_str()));
    m_play = std::max(1, std::atoi(m_inputs[kInputPlay]->getText().c_str()));
    // The corrected values go back into the boxes, so they show what the run really uses.
    m_inputs[kInputTurn]->setText(intText(m_turnCount));
    m_inputs[kInputEasy]->setText(intText(m_easy));
    m_inputs[kInputCount]->setText(intText(m_count));
    m_inputs[kInputPlay]->setText(intText(m_play));

    m_running = true;
    // Deals are numbered from 1. The play counter is set to 1 by verification() for each deal.
    m_dealCounter = 1;
    m_playCounter = 0;
    m_validCount = m_invalidCount = m_maxTries = m_totalTries = 0;
    m_maxSearchTime = m_totalSearchTime = m_maxPlayoutTime = m_totalPlayoutTime = 0.0f;
    m_wins = m_losses = m_dealWins = m_dealLosses = 0;
    for (int i = 0; i < kValueNum; ++i) show(static_cast<Value>(i), "0");
    m_report.clear();

    // The turn count is handed over through the shared app settings, before the first deal is
    // made; no call on the game or its table here passes it.
    if (AppSettings* settings = DataManager::sharedAppSettings()) settings->setHeapTurnCount(m_turnCount);
    after([this]() { verification(); });
}

void TestGameLayer::verification() {
    // Taken first, so the measured time covers creating the game as well as the search for a deal.
    quillo2d::QLDate start;
    // The counter is raised after each deal, so with a count of 2 the run makes deals 1 and 2 and
    // ends when it finds 3.
    if (m_dealCounter > m_count) {
        endRun();
        return;
    }
    show(kValueDeal, intText(m_dealCounter));
    // A fresh configuration with an empty list is always generated, whatever the level ships.
    LevelCfg* cfg = engine::newAutoreleased<LevelCfg>(kGeneratedLevel);
    GameData* game = GameData::create(cfg);
    if (!game) {
        engine::log("Error: the play test could not create a game; the run ends");
        endRun();
        return;
    }
    // Set ahead of the search so that the deal is generated with it in place.
    game->getTable()->setEasyPercent(m_easy);
    int tries = game->getTable()->initValidTable();
    quillo2d::QLDate end;
    float searchTime = static_cast<float>(end.timeIntervalSinceDate(&start));
    if (tries > kInvalidTries) {
        ++m_invalidCount;
        show(kValueInvalid, intText(m_invalidCount));
    } else {
        ++m_validCount;
        show(kValueValid, intText(m_validCount));
        // The maxima are taken from valid deals only, and a label is rewritten only when its
        // maximum rises.
        if (tries > m_maxTries) {
            m_maxTries = tries;
            show(kValueMaxTries, intText(m_maxTries));
        }
        if (searchTime > m_maxSearchTime) {
            m_maxSearchTime = searchTime;
            show(kValueMaxSearch, format("%.2f秒", m_maxSearchTime));
        }
        // The time for one try is the search time shared out over the tries: 2 seconds for 4 tries
        // give 0.5. No tries count as 0, which avoids a division by zero.
        float playout = tries > 0 ? searchTime / tries : 0.0f;
        if (playout > m_maxPlayoutTime) {
            m_maxPlayoutTime = playout;
            show(kValueMaxPlayout, format("%.2f秒", m_maxPlayoutTime));
        }
        m_totalPlayoutTime += playout;
    }
    m_totalTries += tries;
    m_totalSearchTime += searchTime;
    m_playCounter = 1;
    // These two restart for each deal and feed its report line, while m_wins and m_losses run on
    // through the whole test.
    m_dealWins = m_dealLosses = 0;
    char line[48];
    // Opens the deal's report line; difficulty() adds the rate and the line break once the plays
    // are done.
    std::snprintf(line, sizeof line, "第%d局胜率,", m_dealCounter);
    m_report += line;
    // The plays are spread over later steps, so the layer must hold its own reference to keep the
    // game alive until then.
    engine::assignRetained(m_game, game);
    ++m_dealCounter;
    difficulty(m_game);
}

void TestGameLayer::difficulty(GameData* game) {
    if (!game) return;
    // The counter starts at 1 and is raised after each play, so passing m_play means that exactly
    // m_play plays are done.
    if (m_playCounter > m_play) {
        int plays = m_dealWins + m_dealLosses;
        // Completes the line begun in verification(): 210 wins in 500 plays add "0.42,".
        m_report += format("%0.2f,\n", plays > 0 ? static_cast<double>(m_dealWins) / plays : 0.0);
        // The last use of this deal: no further step with the captured pointer is scheduled before
        // the return.
        engine::safeRelease(m_game);
        after([this]() { verification(); });
        return;
    }
    TableData* table = game->getTable();
    // All plays of a deal share one table, so it is put back to its starting data before each
    // play.
    table->backToOriginData();
    table->heapTurn();
    if (table->cardVerification()) {
        ++m_wins;
        ++m_dealWins;
        show(kValueWins, intText(m_wins));
    } else {
        ++m_losses;
        ++m_dealLosses;
        show(kValueLosses, intText(m_losses));
    }
    show(kValuePlays, intText(m_wins + m_losses));
    ++m_playCounter;
    // The captured pointer is a plain one; it stays valid because m_game keeps its reference until
    // the last play is finished.
    after([this, game]() { difficulty(game); });
}

void TestGameLayer::endRun() {
    // Allows a new run to be started from the button.
    m_running = false;
    // The averages are taken over the requested number of deals, which playAction() keeps at 1 or
    // more, so the divisions are defined. With 93 valid deals out of 100 the ratio is 0.93.
    float deals = static_cast<float>(m_count);
    float averageTries = m_totalTries / deals;
    float averageSearch = m_totalSearchTime / deals;
    float averagePlayout = m_totalPlayoutTime / deals;
    float validRatio = m_validCount / deals;
    int plays = m_wins + m_losses;
    // The cast keeps the division from being done in whole numbers, which would give 0 for
    // anything short of a perfect score.
    float winRate = plays > 0 ? static_cast<float>(m_wins) / plays : 0.0f;
    show(kValueAverageTries, format("%.2f", averageTries));
    show(kValueAverageSearch, format("%.2f秒", averageSearch));
    show(kValueAveragePlayout, format("%.2f秒", averagePlayout));
    show(kValueValidRatio, format("%.2f", validRatio));
    show(kValueWinRate, format("%.2f", winRate));

    char lines[512];
    // The leading line break leaves an empty line between the last deal's row and the summary.
    std::snprintf(lines, sizeof lines,
                  "\n有效比例,%0.2f,胜率,%0.2f,\n有效最大找寻次数,%d,有效平均找寻次数,%0.2f,\n"
                  "有效最大找寻时间,%0.2f秒,有效平均找寻时间,%0.2f秒,\n跑完一局最大时间,%0.2f秒,跑完一局平均时间,%0.2f秒,\n",
                  validRatio, winRate, m_maxTries, averageTries, m_maxSearchTime, averageSearch, m_maxPlayoutTime,
                  averagePlayout);
    m_report += lines;
    writeReport();
}

void TestGameLayer::writeReport() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string folder = files->getWritablePath() + kReportFolder;
    std::string path = getReportFile();
    // The folder is created only if it is missing, and the write is tried only once the folder is
    // there. A failure is just logged; the figures remain on the screen.
    if ((!files->isDirectoryExist(folder) && !files->createDirectory(folder)) || !files->writeStringToFile(m_report, path))
        engine::log("Error: cannot write the play test report %s", path.c_str());
}
