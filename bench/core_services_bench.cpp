// The event centre's hot paths: a post to a name with a few or many listeners (one list copied,
// each listener retained and released once), a post to a name nobody listens to among many
// names, and the add-and-remove pair a dialog does on entering and leaving the stage.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/QLEventCenter.h"

using quillo2d::QLEvent;
using quillo2d::QLEventCenter;

namespace {

constexpr int kOtherNames = 64; // about as many event names as the game registers at once

void registerOtherNames(QLEventCenter* center, engine::Ref* target) {
    for (int i = 0; i < kOtherNames; ++i) center->addListener("other." + std::to_string(i), target, [](QLEvent*) {});
}

void BM_PostToListeners(benchmark::State& state) {
    QLEventCenter* center = QLEventCenter::sharedInstance();
    center->removeAllListeners();
    const int listeners = static_cast<int>(state.range(0));
    std::vector<engine::Ref> targets(listeners);
    long calls = 0;
    for (auto& target : targets) center->addListener("bench.post", &target, [&calls](QLEvent*) { ++calls; });
    registerOtherNames(center, &targets[0]);
    for (auto _ : state) center->postEvent("bench.post", nullptr);
    benchmark::DoNotOptimize(calls);
    state.counters["ns_per_listener"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * listeners, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    center->removeAllListeners();
}
BENCHMARK(BM_PostToListeners)->Arg(1)->Arg(8)->Arg(64);

void BM_PostWithoutListeners(benchmark::State& state) {
    QLEventCenter* center = QLEventCenter::sharedInstance();
    center->removeAllListeners();
    engine::Ref target;
    registerOtherNames(center, &target);
    for (auto _ : state) center->postEvent("bench.nobody", nullptr);
    center->removeAllListeners();
}
BENCHMARK(BM_PostWithoutListeners);

void BM_AddAndRemoveTarget(benchmark::State& state) {
    QLEventCenter* center = QLEventCenter::sharedInstance();
    center->removeAllListeners();
    engine::Ref other, target;
    registerOtherNames(center, &other);
    for (auto _ : state) {
        center->addListener("bench.dialog.a", &target, [](QLEvent*) {});
        center->addListener("bench.dialog.b", &target, [](QLEvent*) {});
        center->removeListener(&target);
    }
    center->removeAllListeners();
}
BENCHMARK(BM_AddAndRemoveTarget);

} // namespace
