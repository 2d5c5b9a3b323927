// The packed configuration read from the generated folder, as the game reads it on the render
// thread: the product catalogue, and the first level lookup (one level pack deciphered and
// parsed). Each run starts from a loader that has read nothing.
#include <benchmark/benchmark.h>

#include "app/config/DataConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

void useGeneratedFolder() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(KLONDIKE_RESOURCES_DIR) + "/");
    files->setSearchPaths({"1080P/"});
    engine::setLogSink({});
}

void BM_Decrypt(benchmark::State& state) {
    useGeneratedFolder();
    for (auto _ : state) {
        state.PauseTiming();
        DataConfig::destroyInstance();
        DataConfig* config = DataConfig::sharedInstance();
        engine::AutoreleasePool pool;
        state.ResumeTiming();
        config->decrypt();
        benchmark::DoNotOptimize(config->getAllIAPProductCfgArray().size());
    }
    DataConfig::destroyInstance();
}
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMicrosecond);

void BM_FirstGetLevelCfg(benchmark::State& state) {
    useGeneratedFolder();
    for (auto _ : state) {
        state.PauseTiming();
        DataConfig::destroyInstance();
        DataConfig* config = DataConfig::sharedInstance();
        engine::AutoreleasePool pool;
        state.ResumeTiming();
        benchmark::DoNotOptimize(config->getLevelCfg(1));
    }
    DataConfig::destroyInstance();
}
BENCHMARK(BM_FirstGetLevelCfg)->Unit(benchmark::kMicrosecond);

} // namespace
