// The game screen's costs on the render thread: booking a win (the level's record into a
// 100-record level file and the player record) and saving one prop use, one frame of the
// busiest shuffle overlay (scene update with the recording of draw commands, no rasterising),
// and building each dialog and bar with its textures cached. A 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/records/AchievementData.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/records/PropData.h"
#include "app/records/UserData.h"
#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/CardData.h"
#include "game/rules/HintData.h"
#include "game/screen/GameBottomNode.h"
#include "game/screen/GameLayer.h"
#include "game/screen/GameTopNode.h"
#include "game/screen/dialogs/HintLayer.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/MagicLayer.h"
#include "game/screen/dialogs/PauseLayer.h"
#include "game/screen/dialogs/PropLayer.h"
#include "game/screen/dialogs/ShuffleLayer.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/screen/dialogs/WinLayer.h"
#include "support/ScratchFolder.h"
#include "ScreenResources.h"

namespace {

// Every benchmark starts from stage(), which prepares the process once and then hands out a fresh
// scene. The record benchmarks change the current user through the data manager and save on each
// iteration, in a scratch folder. The overlay benchmark steps the director by hand and keeps
// replacing the overlay, so that the same stretch of its animation is measured. The dialog and bar
// benchmarks share buildEach(), which times construction alone and empties the autorelease pool
// off the clock.
constexpr float kFrame = 1.0f / 60.0f;

// The director's view marks whether the set-up has been done: the first call silences the log,
// redirects the writable folder and loads the resources, and later calls only start a new scene.
// The folder is switched here, before a benchmark asks for the user's records.
engine::Scene* stage() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        // The dialogs' destructors and the missing sound files would flood the figures.
        engine::setLogSink(engine::LogSink());
        testsupport::useFreshWritablePath();
        benchsupport::openFittedView(engine::Size(1080, 1920));
        engine::FileUtils::getInstance()->addSearchPath(screentest::resources(), true);
        screentest::installSpriteFrames();
        quillo2d::QLLanguageManager* languages = quillo2d::QLLanguageManager::sharedInstance();
        languages->setSupportLanguage({quillo2d::kQLLanguageEnglish});
        languages->setCurrentGameLanguage(quillo2d::kQLLanguageEnglish);
    }
    return benchsupport::runFreshScene(kFrame);
}

// The records a win writes: the level's score into its 100-record file, the statistics and the
// player record.
void BM_WinBooking(benchmark::State& state) {
    stage();
    UserData* user = DataManager::currentUser();
    // Scores the levels in turn from the unlocked one up to 99, asking for an unlock after each.
    // When the records already reach level 100, as they may on a repeated run, there is nothing
    // left to do.
    for (int i = user->getUnlockedLevelID(); i < 100; ++i) {
        user->getLevel(i)->setScore(100 + i);
        user->checkUnlockLevel();
    }
    for (auto _ : state) {
        int score = GameLayer::finalScore(500, 120, 100);
        user->getLevel(50)->setScore(score);
        // The level is saved after its score is set, and the player record after the statistics,
        // so both writes carry this win.
        user->saveLevel(50);
        AchievementData* stats = user->getAchievementData();
        stats->setWinCount(stats->getWinCount() + 1);
        stats->setTotalTime(stats->getTotalTime() + 120);
        DataManager::saveUserData();
    }
}
// Wall time drives the measurement because waiting for the files uses no processor time; the
// processor figure covers all threads of the process.
BENCHMARK(BM_WinBooking)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PropUseSave(benchmark::State& state) {
    stage();
    PropData* props = DataManager::currentUser()->getPropData();
    for (auto _ : state) {
        // One prop is put in before one is taken, so there is something to use however many
        // iterations run.
        props->updateCountByType(kPropTypeHint, 1);
        props->deleteProp(kPropTypeHint, 1);
        DataManager::saveUserData();
    }
}
BENCHMARK(BM_PropUseSave)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

HintData* move(CardType type, int column, int index, const engine::Vec2& from, const engine::Vec2& to) {
    HintData* hint = HintData::create();
    hint->setPre(type, column, index);
    hint->setLate(kCardTypeHeap, 1, 0);
    hint->setPreCardPosWorld(from);
    hint->setLateCardPosWorld(to);
    CardList cards;
    // Gives an id from 1 to 52: column 3, index 2 makes 1 + 23 = 24. Ids can repeat between moves,
    // as column 2, index 0 and column 1, index 7 both make 15, so the lists are not a real deck.
    cards.pushBack(CardData::create(1 + (column * 7 + index) % 52));
    hint->setCards(cards);
    return hint;
}

// Every hidden tableau card (21) and a full stock gathered and dealt out again: the most columns
// the overlay ever moves at once.
void BM_ShuffleOverlayFrame(benchmark::State& state) {
    engine::Scene* scene = stage();
    engine::reseedSharedRandomEngine(1);
    engine::Vec2 gather(240, 700);
    HintList gathering, dealing;
    // Column c hides c cards, which makes 1 + 2 + ... + 6 = 21 moves in each list.
    for (int column = 1; column < 7; ++column)
        for (int index = 0; index < column; ++index) {
            engine::Vec2 at(40 + 65 * column, 500 - 10 * index);
            gathering.pushBack(move(kCardTypeQueue, column, index, at, gather));
            dealing.pushBack(move(kCardTypeQueue, column, index, at, gather));
        }
    // The 24 stock cards start at the gathering point itself, so their two positions are equal.
    for (int index = 0; index < 24; ++index) gathering.pushBack(move(kCardTypeHeap, 1, index, gather, gather));
    ShuffleLayer* overlay = ShuffleLayer::create(gathering, dealing);
    overlay->showInNode(scene);
    engine::Director* director = engine::Director::getInstance();
    // Into the riffle, where every column moves.
    for (int i = 0; i < 60 * 1.2; ++i) director->mainLoop(kFrame);
    int frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        // Only 30 frames are measured per overlay, from 1.2 to 1.7 seconds of its life. Then a new
        // one is brought to the same point off the clock, so the figure does not drift into a
        // quieter part.
        if (++frames == 30) {
            state.PauseTiming();
            overlay->removeFromParent();
            overlay = ShuffleLayer::create(gathering, dealing);
            overlay->showInNode(scene);
            for (int i = 0; i < 60 * 1.2; ++i) director->mainLoop(kFrame);
            frames = 0;
            state.ResumeTiming();
        }
    }
    // 45 gathering moves and 21 dealing moves, 66 in all.
    state.counters["columns"] = static_cast<double>(gathering.size() + dealing.size());
}
BENCHMARK(BM_ShuffleOverlayFrame)->Unit(benchmark::kMicrosecond);

// Each node is built but never added to the scene, so draining the pool lets go of it. The drain
// runs with the timer paused, which keeps destruction out of the figure. The node of the untimed
// first build goes with the first drain.
void buildEach(benchmark::State& state, const std::function<engine::Node*()>& build) {
    stage();
    build(); // the textures and fonts are cached from here on
    for (auto _ : state) {
        benchmark::DoNotOptimize(build());
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
}

HintList oneMove() {
    HintList moves;
    moves.pushBack(move(kCardTypeQueue, 3, 2, engine::Vec2(100, 300), engine::Vec2(300, 500)));
    return moves;
}

// Each capture registers buildEach under its own name, such as buildEach/PauseLayer, with the
// lambda as the build function.
BENCHMARK_CAPTURE(buildEach, PauseLayer, []() -> engine::Node* { return PauseLayer::create(); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, WinAutoLayer, []() -> engine::Node* { return WinAutoLayer::create(); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, WinLayer,
                  []() -> engine::Node* { return WinLayer::create(12, 1152, 2669, 75, 60, 34, 30, true, 15); })
    ->Unit(benchmark::kMicrosecond);
// This and the next capture build the same class; the argument alone tells them apart.
BENCHMARK_CAPTURE(buildEach, LoseBanner, []() -> engine::Node* { return LoseLayer::create(1); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, LoseDialog, []() -> engine::Node* { return LoseLayer::create(2); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, PropLayer, []() -> engine::Node* { return PropLayer::create(kPropTypeMagic); })
    ->Unit(benchmark::kMicrosecond);
// Empty lists leave the overlay no cards to move.
BENCHMARK_CAPTURE(buildEach, ShuffleMessage, []() -> engine::Node* { return ShuffleLayer::create(HintList(), HintList()); })
    ->Unit(benchmark::kMicrosecond);
// The lambda calls oneMove() itself, so making the one-entry list is part of the time here and for
// HintLayer.
BENCHMARK_CAPTURE(buildEach, MagicLayer, []() -> engine::Node* { return MagicLayer::create(oneMove()); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, HintLayer, []() -> engine::Node* { return HintLayer::create(oneMove()); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, GameTopNode, []() -> engine::Node* { return GameTopNode::create(1620); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildEach, GameBottomNode, []() -> engine::Node* { return GameBottomNode::create(); })
    ->Unit(benchmark::kMicrosecond);

} // namespace
