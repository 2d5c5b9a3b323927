// The desktop host program: stands where the phone's application would. Without "deal" it runs
// the application in a window, or headless through a script (HostRun.cpp); "deal" deals a
// generated level and plays its hints out to a win or a loss.
//
//   klondike_host [--headless|--window] [--frame WxH] [--script FILE] [--audio-out FILE.wav] ...
//   klondike_host deal [level] [cards-per-turn] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/records/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "app/records/LevelCfg.h"
#include "game/rules/PlayHint.h"
#include "game/rules/TableData.h"
#include "host/desktop/HostRun.h"
#include "host/desktop/TablePrinter.h"

namespace {

constexpr int kDefaultLevel = 1;
constexpr int kLastLevel = 1500;
constexpr int kMaxPlayOutMoves = 2000;
constexpr int kMaxDealTries = 100; // initValidTable answers one more when no try was won
constexpr int kDecimal = 10;
enum Argument { kArgumentLevel = 1, kArgumentPerTurn, kArgumentSeed };

int argumentOr(int argc, char** argv, int position, int fallback) {
    if (argc <= position) return fallback;
    char* end = nullptr;
    long value = std::strtol(argv[position], &end, kDecimal);
    if (end == argv[position] || *end != '\0') {
        std::fprintf(stderr, "ignoring argument \"%s\": not a number\n", argv[position]);
        return fallback;
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "deal") return host::runHost(argc, argv);
    // The deal printer's own arguments follow "deal".
    --argc;
    ++argv;
    engine::FileUtils::getInstance()->setWritablePath(host::runDataFolder());
    int level = argumentOr(argc, argv, kArgumentLevel, kDefaultLevel);
    if (level < 1 || level > kLastLevel) {
        std::fprintf(stderr, "level %d is outside 1-%d; playing level %d\n", level, kLastLevel, kDefaultLevel);
        level = kDefaultLevel;
    }
    int perTurn = argumentOr(argc, argv, kArgumentPerTurn, kHeapTurnCountOne);
    if (perTurn != kHeapTurnCountOne && perTurn != kHeapTurnCountThree) {
        std::fprintf(stderr, "cards per turn must be 1 or 3; using 1\n");
        perTurn = kHeapTurnCountOne;
    }
    if (argc > kArgumentSeed) {
        engine::reseedSharedRandomEngine(static_cast<uint32_t>(argumentOr(argc, argv, kArgumentSeed, 0)));
    }

    engine::AutoreleasePool pool;
    // The rules log every draw; the host prints its own account instead.
    engine::setLogSink({});
    DataManager::sharedAppSettings()->setHeapTurnCount(perTurn);

    LevelCfg* cfg = new LevelCfg(level);
    TableData* table = TableData::create(cfg);
    cfg->release();

    auto start = std::chrono::steady_clock::now();
    int tries = table->isNeedValidTable() ? table->initValidTable() : 0;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::printf("level %d, %d card%s per turn, easiness %d%%\n", level, perTurn, perTurn == 1 ? "" : "s",
                table->getEasyPercent());
    if (tries > kMaxDealTries) {
        std::printf("tries: %d (none of %d won; dealing the last one)\n", tries, kMaxDealTries);
    } else {
        std::printf("tries: %d\n", tries);
    }
    std::printf("time: %.2f ms\n\n", ms);

    // As the table view deals: the opening stock turn, then the first hints.
    table->setGameStatus(kGameStatusDealing);
    table->heapTurn();
    table->hint();
    table->setGameStatus(kGameStatusPlaying);
    std::printf("dealt table:\n%s\n", host::tableText(table).c_str());

    int moves = 0;
    while (moves < kMaxPlayOutMoves) {
        if (table->checkWin()) break;
        if (table->checkLose()) break;
        HintList hints = table->getHints();
        if (hints.empty()) break;
        ++moves;
        std::printf("%4d  %s\n", moves, host::hintText(hints[0]).c_str());
        playHint(table, hints[0]);
    }

    std::printf("\n%s\n", host::tableText(table).c_str());
    if (table->checkWin()) {
        table->setGameStatus(kGameStatusWon);
        table->preWin();
        CardList cards;
        std::vector<CardNum> firstNums(kCollectColumnCount, kCardNumNone);
        std::vector<int> targets(kCollectColumnCount, kNoPosition);
        table->win(cards, firstNums, targets);
        std::printf("won after %d moves: every tableau card face up, %zu cards fly to the foundations\n", moves,
                    cards.size());
    } else if (table->checkLose()) {
        std::printf("lost after %d moves: out of moves\n", moves);
    } else {
        std::printf("stopped after %d moves without a win or a loss\n", moves);
    }
    return 0;
}
