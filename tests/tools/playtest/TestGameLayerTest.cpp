/*
 * Runs the automatic play test screen and checks its input correction, its timing, its value
 * labels and the report it writes. Each test opens the layer, types into the four input boxes,
 * presses play and lets simulated time pass until isRunning() turns false. Results are read twice,
 * from the labels and from the report, and must agree. The run advances with the frames, so
 * results may be read only after enough seconds have gone by.
 */
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/media/EditBox.h"
#include "engine/media/Label.h"
#include "ScreenFixture.h"
#include "support/ScratchFolder.h"
#include "tools/playtest/TestGameLayer.h"
#include "engine/base/Random.h"

namespace {

class PlayTest : public screentest::ScreenTest {
protected:
    // A folder that cannot be made raises no exception here; the caller notices a failure by an
    // empty result.
    static std::string toolShot(const std::string& name) {
        std::error_code ignored;
        std::filesystem::create_directories(screenshotFolder() + "tools", ignored);
        return screenshot("tools/" + name);
    }
    // Gives each case a new layer, so no text or result of an earlier run is left in it.
    TestGameLayer* open() {
        // Each screen opened in a test replaces the one before on the one running scene.
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) scene = runScene();
        scene->removeAllChildren();
        TestGameLayer* layer = TestGameLayer::create();
        scene->addChild(layer);
        frames(1);
        return layer;
    }
    // Only fills the boxes. The text may be out of range, as it is corrected when playAction()
    // runs.
    static void type(TestGameLayer* layer, const char* turn, const char* easy, const char* count, const char* play) {
        layer->getInput(TestGameLayer::kInputTurn)->setText(turn);
        layer->getInput(TestGameLayer::kInputEasy)->setText(easy);
        layer->getInput(TestGameLayer::kInputCount)->setText(count);
        layer->getInput(TestGameLayer::kInputPlay)->setText(play);
    }
    // Reads an input box, which shows the corrected number after a press; value() below reads a
    // result label.
    static std::string box(TestGameLayer* layer, TestGameLayer::Input input) { return layer->getInput(input)->getText(); }
    static std::string value(TestGameLayer* layer, TestGameLayer::Value v) { return layer->getValueLabel(v)->getString(); }
};

TEST_F(PlayTest, CorrectsTheInputsAndShowsWhatRuns) {
    // The first four texts are typed and the last four are expected. A turn of 2 becomes 1 while 3
    // stays, easiness is held between 0 and 100 (150 gives 100, -5 gives 0), and both counts are
    // at least 1.
    struct Case { const char *turn, *easy, *count, *play, *turnRun, *easyRun, *countRun, *playRun; } cases[] = {
        {"2", "150", "0", "-3", "1", "100", "1", "1"},
        {"3", "-5", "-3", "0", "3", "100", "1", "1"},
        {"1", "0", "1", "1", "1", "0", "1", "1"},
    };
    for (const Case& c : cases) {
        TestGameLayer* layer = open();
        type(layer, c.turn, c.easy, c.count, c.play);
        layer->playAction(nullptr);
        std::string name = std::string(c.turn) + "/" + c.easy + "/" + c.count + "/" + c.play;
        EXPECT_EQ(box(layer, TestGameLayer::kInputTurn), c.turnRun) << name;
        EXPECT_EQ(box(layer, TestGameLayer::kInputEasy), c.easyRun) << name;
        EXPECT_EQ(box(layer, TestGameLayer::kInputCount), c.countRun) << name;
        EXPECT_EQ(box(layer, TestGameLayer::kInputPlay), c.playRun) << name;
        // The corrected turn count also reaches the app settings, not just the box.
        EXPECT_EQ(DataManager::sharedAppSettings()->getHeapTurnCount(), std::atoi(c.turnRun)) << name;
        // One deal of one play ends: the corrected counts reach the end of the run.
        seconds(1.0f);
        EXPECT_FALSE(layer->isRunning()) << name;
    }
}

TEST_F(PlayTest, ARunOfTwoDealsOfThreePlaysWritesItsReport) {
    TestGameLayer* layer = open();
    type(layer, "1", "100", "2", "3");
    layer->playAction(nullptr);
    // A second press while running is ignored.
    layer->getInput(TestGameLayer::kInputCount)->setText("5");
    layer->playAction(nullptr);
    // The press must leave the running test alone. The box gets its 2 back afterwards, so the
    // screen matches the run in progress.
    EXPECT_EQ(box(layer, TestGameLayer::kInputCount), "5");
    layer->getInput(TestGameLayer::kInputCount)->setText("2");

    // Six plays are still going at 0.8 s and done by 0.95 s, so the end is bounded from both
    // sides.
    seconds(0.8f);
    EXPECT_TRUE(layer->isRunning());
    seconds(0.15f);
    EXPECT_FALSE(layer->isRunning());

    // The name is built from the four inputs: turn 1, easiness 100, two deals, three plays.
    std::string path = engine::FileUtils::getInstance()->getWritablePath() +
                       "Verification/Turn1_Easy100_Count2_Play3_WinRates.csv";
    EXPECT_EQ(layer->getReportFile(), path);
    std::string report = testsupport::readFile(path);
    EXPECT_EQ(report, layer->getReportText());
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two deal lines, one blank line and four summary lines make seven.
    ASSERT_EQ(lines.size(), 7u) << report;
    // Three plays can give 0, 1, 2 or 3 wins, so a deal's rate is one of just these four texts.
    const std::regex rate("(0\\.00|0\\.33|0\\.67|1\\.00)");
    for (int deal = 1; deal <= 2; ++deal) {
        std::smatch m;
        std::string head = "第" + std::to_string(deal) + "局胜率,";
        // rfind() with position 0 matches only at the start of the line, which ties each line to
        // its deal number.
        ASSERT_EQ(lines[deal - 1].rfind(head, 0), 0u) << lines[deal - 1];
        std::string tail = lines[deal - 1].substr(head.size());
        ASSERT_EQ(tail.back(), ',');
        // The closing comma is cut off first, because regex_match() has to match the whole text.
        EXPECT_TRUE(std::regex_match(tail.substr(0, tail.size() - 1), rate)) << tail;
    }
    EXPECT_EQ(lines[2], "");
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("有效比例,\\d\\.\\d\\d,胜率,\\d\\.\\d\\d,"))) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], std::regex("有效最大找寻次数,\\d+,有效平均找寻次数,\\d+\\.\\d\\d,"))) << lines[4];
    EXPECT_TRUE(std::regex_match(lines[5], std::regex("有效最大找寻时间,\\d+\\.\\d\\d秒,有效平均找寻时间,\\d+\\.\\d\\d秒,")))
        << lines[5];
    EXPECT_TRUE(std::regex_match(lines[6], std::regex("跑完一局最大时间,\\d+\\.\\d\\d秒,跑完一局平均时间,\\d+\\.\\d\\d秒,")))
        << lines[6];

    // The screen shows what the file holds.
    int wins = std::stoi(value(layer, TestGameLayer::kValueWins));
    int losses = std::stoi(value(layer, TestGameLayer::kValueLosses));
    // Two deals of three plays each: every play ends as a win or a loss.
    EXPECT_EQ(wins + losses, 6);
    EXPECT_EQ(value(layer, TestGameLayer::kValuePlays), "6");
    EXPECT_EQ(value(layer, TestGameLayer::kValueDeal), "2");
    // The label's own text is searched for in the line, so both must be rounded alike.
    EXPECT_NE(lines[3].find("胜率," + value(layer, TestGameLayer::kValueWinRate) + ","), std::string::npos);
    EXPECT_NE(lines[3].find("有效比例," + value(layer, TestGameLayer::kValueValidRatio) + ","), std::string::npos);
    EXPECT_NE(toolShot("PlayTest_AfterRun"), "");
}

TEST_F(PlayTest, AFailedReportWriteLeavesTheRunEndedAndNoFile) {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "Verification";
    // A plain file takes the folder's path, so the report has nowhere to go. The run must still
    // come to its end.
    testsupport::writeFile(folder, "in the way");
    TestGameLayer* layer = open();
    type(layer, "1", "100", "1", "1");
    layer->playAction(nullptr);
    seconds(1.0f);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(std::filesystem::is_directory(folder));
}

// Easiness 0 at three cards a turn: with the generator seeded 1 none of the 100 tries is won.
TEST_F(PlayTest, ADealWithoutAWonTryCountsAsPossiblyInvalidAndStillReports) {
    TestGameLayer* layer = open();
    type(layer, "3", "0", "1", "2");
    // Seeded after the screen is built and just before play, so random numbers drawn earlier
    // cannot shift the sequence the result depends on.
    engine::reseedSharedRandomEngine(1);
    layer->playAction(nullptr);
    seconds(1.0f);
    ASSERT_FALSE(layer->isRunning());
    EXPECT_EQ(value(layer, TestGameLayer::kValueInvalid), "1");
    EXPECT_EQ(value(layer, TestGameLayer::kValueValid), "0");
    // A deal with none of its 100 tries won is entered as 101, one above the limit, so it stands
    // apart from a win on the last try.
    EXPECT_EQ(value(layer, TestGameLayer::kValueAverageTries), "101.00");
    // Both requested plays still take place on such a deal.
    EXPECT_EQ(value(layer, TestGameLayer::kValuePlays), "2");
    const std::string& report = layer->getReportText();
    EXPECT_EQ(report.rfind("第1局胜率,", 0), 0u) << report;
    // The largest count covers valid deals only and stays 0, while the average still includes the
    // 101. No valid deal out of one gives the ratio 0.00.
    EXPECT_NE(report.find("有效最大找寻次数,0,有效平均找寻次数,101.00,\n"), std::string::npos) << report;
    EXPECT_NE(report.find("有效比例,0.00,"), std::string::npos) << report;
}

} // namespace
