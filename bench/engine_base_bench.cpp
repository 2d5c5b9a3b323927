// The log's cost per trace line (silenced, and through a capturing sink) and the cost of
// reference-count churn through the retaining vector.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace {

// A trace line of the kind a generated deal writes thousands of.
void logTraceLine(int i) { engine::log("PoolData cardCount %d", i); }

void BM_LogSilenced(benchmark::State& state) {
    engine::LogSink previous = engine::setLogSink(engine::LogSink());
    int i = 0;
    for (auto _ : state) logTraceLine(++i);
    engine::setLogSink(previous);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogSilenced);

void BM_LogCapturingSink(benchmark::State& state) {
    size_t bytes = 0;
    engine::LogSink previous = engine::setLogSink([&bytes](const std::string& line) { bytes += line.size(); });
    int i = 0;
    for (auto _ : state) logTraceLine(++i);
    engine::setLogSink(previous);
    benchmark::DoNotOptimize(bytes);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogCapturingSink);

void BM_LogCapture(benchmark::State& state) {
    engine::LogCapture capture;
    int i = 0;
    for (auto _ : state) {
        logTraceLine(++i);
        if ((i & 0xffff) == 0) capture.clear(); // keep memory flat on long runs
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogCapture);

class Item : public engine::Ref {};

// Fill, copy and clear a vector of 52 objects: one retain per insert and copy, one release per
// removal, as a table of cards does.
void BM_VectorRefChurn(benchmark::State& state) {
    constexpr int kCards = 52;
    engine::AutoreleasePool pool;
    std::vector<Item*> items;
    for (int i = 0; i < kCards; ++i) items.push_back(new Item());
    for (auto _ : state) {
        engine::Vector<Item*> v(kCards);
        for (Item* item : items) v.pushBack(item);
        engine::Vector<Item*> copy(v);
        copy.eraseObject(items[kCards / 2]);
        benchmark::DoNotOptimize(copy.size());
    }
    for (Item* item : items) item->release();
    state.counters["refops/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCards * 4,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VectorRefChurn);

void BM_CreateAutoreleasedAndDrain(benchmark::State& state) {
    constexpr int kPerFrame = 100;
    engine::AutoreleasePool pool;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i) (new Item())->autorelease();
        pool.drain();
    }
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPerFrame,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateAutoreleasedAndDrain);

} // namespace
