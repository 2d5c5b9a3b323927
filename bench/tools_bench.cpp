// The developer screens' costs on the render thread, over the generated resource folder: one deal
// step of the play test (a verified deal; the rules' own bar is 50 ms) and one play step (one
// random play-out; a frame is 16.7 ms) at draw 1 and 3 and easiness 100 and 50, a whole 20 x 50
// run with its report figures, counting 1500 shipped deals, the level list's first screen, and
// the map-point editor's start with every point of the map and one touch-began scan (bar 1 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "app/shell/AppShell.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/EditBox.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/GameData.h"
#include "game/rules/TableData.h"
#include "app/records/LevelCfg.h"
#include "support/ScratchFolder.h"
#include "tools/editors/EditLevelListLayer.h"
#include "tools/editors/EditLevelsManager.h"
#include "tools/editors/EditMapPointLayer.h"
#include "tools/playtest/TestGameLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds the game's surroundings on the first call and returns the same scene afterwards. The
// benchmarks share that scene, so each one that adds a layer has to remove it again, or the next
// would run with it still on screen.
engine::Scene* stage() {
    static engine::Scene* scene = nullptr;
    if (scene) return scene;
    engine::setLogSink(engine::LogSink());
    testsupport::useFreshWritablePath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(KLONDIKE_RESOURCES_DIR) + "/");
    engine::Image::setPVRImagesHavePremultipliedAlpha(true);
    // The keys are set before the sprite sheets below are loaded, as their textures may be
    // encrypted.
    if (kGameTextureEncryptionEnable)
        engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                                   kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize("bench", engine::Size(1080, 1920)));
    AppShell shell;
    shell.setSupportLanguage();
    shell.setSupportResolutions();
    quillo2d::QLResolutionManager::sharedInstance()->fitResolution();
    shell.fitResolution();
    DataConfig::sharedInstance()->decrypt();
    DataManager::sharedInstance();
    // The terms note would open over the hall and take every touch.
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    for (const char* sheet : {"HallLayer/Plist/HallLayer.plist", "Animation/LevelpointEffect/LevelpointEffect0.plist",
                              "Animation/MapAwardEffect/MapAwardEffect0.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    scene = engine::Scene::create();
    // This extra reference is never released, so the static pointer stays valid for the rest of
    // the process whatever the director does with the scene.
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    // A fixed seed gives the shared engine the same start in every process. It is set on the first
    // call alone, so a later benchmark goes on from wherever the earlier ones left the sequence.
    engine::reseedSharedRandomEngine(1);
    return scene;
}

// Range 0 is the draw count and range 1 the easiness percent. Making the game is timed together
// with the deal, because both are done afresh in each iteration.
void BM_PlayTestDealStep(benchmark::State& state) {
    stage();
    // The draw count lives in the shared settings and not in the game, so it is set before the
    // game is made and stays in force for whatever runs next.
    DataManager::sharedAppSettings()->setHeapTurnCount(static_cast<int>(state.range(0)));
    int tries = 0, deals = 0;
    for (auto _ : state) {
        // The pool ends with the iteration, so the autoreleased game and level do not pile up over
        // a long run; their release is part of the measured time.
        engine::AutoreleasePool pool;
        GameData* game = GameData::create(engine::newAutoreleased<LevelCfg>(20));
        game->getTable()->setEasyPercent(static_cast<int>(state.range(1)));
        tries += game->getTable()->initValidTable();
        ++deals;
    }
    // The mean of what initValidTable returned: 30 tries over 10 deals give 3.
    state.counters["tries_per_deal"] = deals ? static_cast<double>(tries) / deals : 0.0;
}
// The product gives four runs: draw 1 and draw 3, each at easiness 100 and 50.
BENCHMARK(BM_PlayTestDealStep)->ArgsProduct({{1, 3}, {100, 50}})->Unit(benchmark::kMillisecond);

// Deals once outside the timed loop and then plays that same deal over and over, so the win rate
// belongs to one deal and not to the settings in general.
void BM_PlayTestPlayStep(benchmark::State& state) {
    stage();
    DataManager::sharedAppSettings()->setHeapTurnCount(static_cast<int>(state.range(0)));
    engine::AutoreleasePool outer;
    GameData* game = GameData::create(engine::newAutoreleased<LevelCfg>(20));
    game->retain();
    game->getTable()->setEasyPercent(static_cast<int>(state.range(1)));
    game->getTable()->initValidTable();
    int wins = 0, plays = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        TableData* table = game->getTable();
        // Each play-out changes the table, so it is put back to the dealt state first; otherwise
        // the second iteration would start from the end of the first.
        table->backToOriginData();
        table->heapTurn();
        wins += table->cardVerification() ? 1 : 0;
        ++plays;
    }
    game->release();
    // A fraction, not a percentage: 12 wins in 50 plays give 0.24.
    state.counters["win_rate"] = plays ? static_cast<double>(wins) / plays : 0.0;
}
BENCHMARK(BM_PlayTestPlayStep)->ArgsProduct({{1, 3}, {100, 50}})->Unit(benchmark::kMicrosecond);

// The whole chain of steps as the screen runs it, frame by frame.
void BM_PlayTestRun(benchmark::State& state) {
    engine::Scene* scene = stage();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        TestGameLayer* layer = TestGameLayer::create();
        scene->addChild(layer);
        // The fields are filled before playAction starts the run: draw 1, easiness 100, 20 deals
        // and 50 plays of each.
        layer->getInput(TestGameLayer::kInputTurn)->setText("1");
        layer->getInput(TestGameLayer::kInputEasy)->setText("100");
        layer->getInput(TestGameLayer::kInputCount)->setText("20");
        layer->getInput(TestGameLayer::kInputPlay)->setText("50");
        layer->playAction(nullptr);
        while (layer->isRunning()) director->mainLoop(kFrame);
        // Reads a figure back from the text on screen. atof takes the leading number and ignores
        // what follows, so "12.5%" would give 12.5, and text that starts with no number gives 0.
        // The labels belong to the layer, so they are read before it is removed.
        auto value = [layer](TestGameLayer::Value v) { return std::atof(layer->getValueLabel(v)->getString().c_str()); };
        state.counters["valid_ratio"] = value(TestGameLayer::kValueValidRatio);
        state.counters["win_rate"] = value(TestGameLayer::kValueWinRate);
        state.counters["average_tries"] = value(TestGameLayer::kValueAverageTries);
        state.counters["average_search_s"] = value(TestGameLayer::kValueAverageSearch);
        state.counters["max_search_s"] = value(TestGameLayer::kValueMaxSearch);
        state.counters["average_playout_s"] = value(TestGameLayer::kValueAveragePlayout);
        state.counters["max_playout_s"] = value(TestGameLayer::kValueMaxPlayout);
        scene->removeChild(layer);
    }
}
// One iteration is a whole run of many frames; without the fixed count the library would choose
// how often to repeat it.
BENCHMARK(BM_PlayTestRun)->Iterations(1)->Unit(benchmark::kSecond);

// Times the recount alone. The total reported is the one held by the store after the last pass.
void BM_EditStoreCount(benchmark::State& state) {
    stage();
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    for (auto _ : state) store->checkTotalLevelCount();
    state.counters["levels"] = store->totalCount();
}
BENCHMARK(BM_EditStoreCount)->Unit(benchmark::kMicrosecond);

// The frame run after adding the list is timed with its creation and removal, and the cells are
// counted after that frame, while the list is still in the scene.
void BM_LevelListFirstScreen(benchmark::State& state) {
    engine::Scene* scene = stage();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        EditLevelListLayer* list = EditLevelListLayer::create();
        scene->addChild(list);
        director->mainLoop(kFrame);
        state.counters["cells"] = static_cast<double>(list->getTable()->getVisibleCellCount());
        scene->removeChild(list);
    }
}
BENCHMARK(BM_LevelListFirstScreen)->Unit(benchmark::kMillisecond);

// The editor is never added to the scene, so the pool at the end of each iteration drops it, and
// that cost is included. A failed create reports 0 points.
void BM_MapEditorInit(benchmark::State& state) {
    stage();
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        EditMapPointLayer* editor = EditMapPointLayer::create();
        state.counters["points"] = editor ? static_cast<double>(editor->getAllItems().size()) : 0.0;
    }
}
BENCHMARK(BM_MapEditorInit)->Unit(benchmark::kMillisecond);

// A touch on no point: the scan runs over every point of the map.
void BM_MapEditorTouchScan(benchmark::State& state) {
    engine::Scene* scene = stage();
    EditMapPointLayer* editor = EditMapPointLayer::create();
    scene->addChild(editor);
    engine::Director::getInstance()->mainLoop(kFrame);
    engine::Touch touch;
    // A position far outside the screen, so that no point is hit and the scan cannot stop early.
    touch.setTouchInfo(1, engine::Vec2(-1000.0f, -1000.0f));
    // An open dialog could answer the touch in place of the scan. After SkipWithError the loop
    // below runs no iterations, but the function goes on, so the editor is still removed.
    if (editor->getChildByTag(MainMapLayer::kAlertTag)) state.SkipWithError("a dialog is open over the editor");
    // DoNotOptimize keeps the otherwise unused result, so the call cannot be dropped as dead work.
    for (auto _ : state) benchmark::DoNotOptimize(editor->onTouchBegan(&touch, nullptr));
    state.counters["points"] = static_cast<double>(editor->getAllItems().size());
    scene->removeChild(editor);
}
BENCHMARK(BM_MapEditorTouchScan)->Unit(benchmark::kMicrosecond);

} // namespace
