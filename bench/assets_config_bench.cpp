// The packed configuration read from the generated folder, as the game reads it on the render
// thread: the product catalogue, and the first level lookup (one level pack deciphered and
// parsed). Each run starts from a loader that has read nothing.
#include <benchmark/benchmark.h>

#include "app/config/DataConfig.h"
#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/ui/QLMapLayer.h"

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

// The hall's first map window, built synchronously when the map is shown: each page of the
// window decodes its 1080P picture on the render thread (a page drops its texture from the cache
// once its sprite holds it, so every round decodes afresh).
void BM_FirstMapWindow(benchmark::State& state) {
    useGeneratedFolder();
    benchsupport::openFittedView(engine::Size(1080, 1920));
    engine::Director::getInstance()->setContentScaleFactor(2.25f);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = benchsupport::runFreshScene(1.0f / 60.0f);
        engine::AutoreleasePool pool;
        state.ResumeTiming();
        quillo2d::QLMapLayer* map = quillo2d::QLMapLayer::create("Map/MainMap.plist");
        if (map) map->showInNode(scene, engine::Vec2(69, 71));
        state.PauseTiming();
        pages = 0;
        for (int i = 0; map && i < map->getNumberOfPage(); ++i) pages += map->isPageDisplayed(i) ? 1 : 0;
        scene->removeAllChildren();
        state.ResumeTiming();
    }
    state.counters["pages_shown"] = pages;
}
BENCHMARK(BM_FirstMapWindow)->Unit(benchmark::kMillisecond);

} // namespace
