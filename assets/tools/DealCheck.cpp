/*
 * Reads a text of stored deals and measures how winnable a deal is. Both measurements lay the
 * cards out through layDeal: one follows the first hint until the game ends, the other counts wins
 * over repeated play-outs, and requiredWinPercent gives the share expected at a level. They change
 * shared state, namely the heap turn setting and, for the play-outs, the shared random engine, and
 * do not restore it.
 */
#include "assets/tools/DealCheck.h"

#include <sstream>

#include "app/records/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "app/records/LevelCfg.h"
#include "game/rules/PlayHint.h"
#include "game/rules/TableData.h"

namespace deals {

namespace {

constexpr int kFirstHarderLevel = 11;
constexpr int kFirstHardestLevel = 21;
constexpr int kEasyWinPercent = 50;
constexpr int kMiddleWinPercent = 35;
constexpr int kHardWinPercent = 20;
constexpr uint32_t kPlayOutSeedBase = 0x5eed0000u;

// The setting is written before the table is created and stays changed afterwards. Both callers
// open an autorelease pool first, for the objects made through create.
TableData* layDeal(int level, const std::vector<int>& ids) {
    DataManager::sharedAppSettings()->setHeapTurnCount(kHeapTurnCountOne);
    quillo2d::QLArray* list = quillo2d::QLArray::create();
    for (int id : ids) list->add(quillo2d::QLNumber::create(id));
    LevelCfg* cfg = new LevelCfg(level);
    cfg->setCardIDs(list);
    TableData* table = TableData::create(cfg);
    cfg->release();
    return table;
}

} // namespace

// Levels up to 10 need 50 percent, 11 to 20 need 35, and 21 onward need 20.
int requiredWinPercent(int level) {
    if (level < kFirstHarderLevel) return kEasyWinPercent;
    if (level < kFirstHardestLevel) return kMiddleWinPercent;
    return kHardWinPercent;
}

int firstHintWinSteps(const std::vector<int>& ids) {
    engine::AutoreleasePool pool;
    TableData* table = layDeal(1, ids);
    table->setGameStatus(kGameStatusDealing);
    table->heapTurn();
    table->hint();
    table->setGameStatus(kGameStatusPlaying);
    // The win test comes before each move, so the result is the number of hints played and 0 means
    // already won. The extra last pass only tests for a win after the final hint.
    for (int step = 0; step <= kHintPlaySteps; ++step) {
        if (table->checkWin()) return step;
        if (step == kHintPlaySteps || table->checkLose()) break;
        HintList hints = table->getHints();
        if (hints.empty()) break;
        playHint(table, hints[0]);
    }
    return -1;
}

int randomPlayOutWins(int level, const std::vector<int>& ids) {
    engine::AutoreleasePool pool;
    // Each level has its own fixed seed, so repeating a check starts from the same random
    // sequence.
    engine::reseedSharedRandomEngine(kPlayOutSeedBase + static_cast<uint32_t>(level));
    TableData* table = layDeal(level, ids);
    int wins = 0;
    for (int i = 0; i < kPlayOuts; ++i) {
        // Every play-out must start from the original deal, not from where the previous one ended.
        table->backToOriginData();
        table->heapTurn();
        if (table->cardVerification()) ++wins;
    }
    return wins;
}

bool readStoredDeals(const std::string& text, std::vector<std::vector<int>>* deals, std::string* error) {
    // An empty list marks a level not read yet; the repeat test and the final check for missing
    // levels both depend on it.
    deals->assign(kLevelCount, {});
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        int level = 0;
        char colon = 0;
        // A line that does not begin with a number, such as a blank or comment-only one, is
        // skipped.
        if (!(fields >> level)) continue;
        if (!(fields >> colon) || colon != ':' || level < 1 || level > kLevelCount) {
            *error = "line " + std::to_string(lineNumber) + ": expected \"level: ids\" with a level 1-30";
            return false;
        }
        std::vector<int>& ids = (*deals)[level - 1];
        if (!ids.empty()) {
            *error = "line " + std::to_string(lineNumber) + ": level " + std::to_string(level) + " repeated";
            return false;
        }
        int id = 0;
        while (fields >> id) ids.push_back(id);
        // Reading must stop at the end of the line: a stray word stops it earlier, leaves eof
        // unset and is refused even after the right number of ids.
        if (!fields.eof() || ids.size() != static_cast<size_t>(kDealSize)) {
            *error = "line " + std::to_string(lineNumber) + ": expected 52 card ids";
            return false;
        }
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        if ((*deals)[level - 1].empty()) {
            *error = "level " + std::to_string(level) + " missing";
            return false;
        }
    }
    return true;
}

} // namespace deals
