// Deal generation and hints: one random play-out, one hint rebuild on early, middle and late
// positions, and whole deal generations (best and worst case), with heap allocations per call
// (card and hint objects take recycled storage first, so only their first use of a block counts).
#include <benchmark/benchmark.h>

#include <vector>

#include <time.h>

#include "app/records/DataManager.h"
#include "bench/support/AllocationCount.h"
#include "support/ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/rules/PlayHint.h"
#include "game/rules/TableData.h"

namespace {

constexpr uint32_t kSeed = 20261226;
constexpr int kMaxTries = 100;

struct Silence {
    Silence() { engine::setLogSink({}); }
} g_silence;

// The calling thread's processor time: a loaded machine's preemptions do not count.
double threadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void setTurnCount(int count) {
    // The data manager loads and saves in the writable folder: a fresh one, never the user's.
    static const std::string writable = testsupport::useFreshWritablePath();
    DataManager::sharedAppSettings()->setHeapTurnCount(count);
}

// A scratch table dealt the way the deal generation deals each try, opening turn included.
TableData* newTry(int easyPercent) {
    TableData* table = new TableData();
    table->setEasyPercent(easyPercent);
    table->getPool()->randomCards();
    table->getQueue()->setDealCards(table->popCardsDeal());
    table->heapTurn();
    return table;
}

void BM_CardVerification(benchmark::State& state) {
    setTurnCount(static_cast<int>(state.range(0)));
    engine::reseedSharedRandomEngine(kSeed);
    long allocations = 0, steps = 0, wins = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TableData* table = newTry(static_cast<int>(state.range(1)));
        long before = benchsupport::heapAllocations();
        state.ResumeTiming();
        bool won = table->cardVerification();
        state.PauseTiming();
        allocations += benchsupport::heapAllocations() - before;
        steps += table->getVerifyCount();
        wins += won ? 1 : 0;
        ++calls;
        table->release();
        state.ResumeTiming();
    }
    state.counters["allocs_per_call"] = double(allocations) / calls;
    state.counters["steps_per_call"] = double(steps) / calls;
    state.counters["win_share"] = double(wins) / calls;
}
BENCHMARK(BM_CardVerification)->ArgNames({"per_turn", "easy"})->Args({1, 50})->Args({3, 50})->Args({1, 100})
    ->Unit(benchmark::kMicrosecond);

// Positions from one generated deal played by its first hints: at the deal, after 25 and after
// 50 moves.
void BM_HintRebuild(benchmark::State& state) {
    engine::AutoreleasePool pool;
    setTurnCount(1);
    engine::reseedSharedRandomEngine(kSeed);
    TableData* table = TableData::create();
    table->setEasyPercent(100);
    table->initValidTable();
    table->heapTurn();
    table->hint();
    for (int move = 0; move < state.range(0) && !table->checkWin() && !table->checkLose(); ++move) {
        HintList hints = table->getHints();
        playHint(table, hints[0]);
    }
    long before = benchsupport::heapAllocations();
    long calls = 0;
    for (auto _ : state) {
        table->hint();
        ++calls;
    }
    state.counters["allocs_per_call"] = double(benchsupport::heapAllocations() - before) / calls;
    state.counters["hints"] = double(table->getHintList().size());
    int hidden = 0;
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
        for (const CardData* card : column->getCardList()) hidden += card->getIsForward() ? 0 : 1;
    }
    state.counters["hidden_cards"] = hidden;
}
BENCHMARK(BM_HintRebuild)->ArgName("moves")->Arg(0)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_InitValidTable(benchmark::State& state) {
    setTurnCount(static_cast<int>(state.range(0)));
    engine::reseedSharedRandomEngine(kSeed);
    long allocations = 0, tries = 0, calls = 0, failed = 0;
    for (auto _ : state) {
        TableData* table = new TableData();
        table->setEasyPercent(static_cast<int>(state.range(1)));
        long before = benchsupport::heapAllocations();
        int answer = table->initValidTable();
        allocations += benchsupport::heapAllocations() - before;
        tries += answer > kMaxTries ? kMaxTries : answer;
        failed += answer > kMaxTries ? 1 : 0;
        ++calls;
        state.PauseTiming();
        table->release();
        state.ResumeTiming();
    }
    state.counters["allocs_per_call"] = double(allocations) / calls;
    state.counters["tries_per_call"] = double(tries) / calls;
    state.counters["answers_101"] = double(failed) / calls;
}
BENCHMARK(BM_InitValidTable)->ArgNames({"per_turn", "easy"})->Args({1, 100})->Args({3, 100})->Args({1, 50})
    ->Args({3, 50})->Unit(benchmark::kMillisecond);

// The worst case itself: 100 tries, answer 101. At easiness 0 (every draw hard, reachable through
// setEasyPercent only) many deals lose all their tries; the seeds of such deals are found first
// and replayed, so every timed call is one.
void BM_InitValidTableWorst(benchmark::State& state) {
    constexpr int kWorstSeeds = 4;
    constexpr uint32_t kSeedSearchLimit = 400;
    setTurnCount(static_cast<int>(state.range(0)));
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= kSeedSearchLimit && seeds.size() < kWorstSeeds; ++seed) {
        engine::reseedSharedRandomEngine(seed);
        TableData* table = new TableData();
        table->setEasyPercent(0);
        if (table->initValidTable() > kMaxTries) seeds.push_back(seed);
        table->release();
    }
    if (seeds.empty()) {
        state.SkipWithError("no deal lost all its tries");
        return;
    }
    long allocations = 0, calls = 0, worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::reseedSharedRandomEngine(seeds[static_cast<size_t>(calls) % seeds.size()]);
        TableData* table = new TableData();
        table->setEasyPercent(0);
        long before = benchsupport::heapAllocations();
        state.ResumeTiming();
        int answer = table->initValidTable();
        state.PauseTiming();
        allocations += benchsupport::heapAllocations() - before;
        worst += answer > kMaxTries ? 1 : 0;
        ++calls;
        table->release();
        state.ResumeTiming();
    }
    state.counters["allocs_per_call"] = double(allocations) / calls;
    state.counters["answers_101"] = double(worst) / calls;
}
BENCHMARK(BM_InitValidTableWorst)->ArgName("per_turn")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The worst case at a level's own easiness: the processor time 100 lost tries take, each try
// made as the deal generation makes it. Won tries are played but not timed.
void BM_HundredLostTries(benchmark::State& state) {
    setTurnCount(static_cast<int>(state.range(0)));
    engine::reseedSharedRandomEngine(kSeed);
    for (auto _ : state) {
        double seconds = 0;
        for (int lost = 0; lost < kMaxTries;) {
            double start = threadSeconds();
            TableData* table = newTry(static_cast<int>(state.range(1)));
            bool won = table->cardVerification();
            table->backToOriginData();
            table->release();
            double end = threadSeconds();
            if (won) continue;
            seconds += end - start;
            ++lost;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_HundredLostTries)->ArgNames({"per_turn", "easy"})->Args({1, 50})->Args({3, 50})->Args({1, 100})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
