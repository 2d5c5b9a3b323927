// The hall's costs on the render thread over the generated resources on a 1080 x 1920 phone:
// flinging the map from level 1 to level 1500 frame by frame at 1/60 s (scene update and the
// recording of draw commands, no rasterising), with the pages held and their picture bytes and
// the level points built; one page's points built; and a tap's hit test among all 1500 points.
// A 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "app/shell/AppShell.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLScrollMenu.h"
#include "hall/map/MainMapLayer.h"
#include "hall/map/MapPageItems.h"
#include "support/ScratchFolder.h"

namespace {

// This is the time each step tells the game has passed, not a wait: frames run back to back, and a
// glide covers the same distance on a slow machine as on a fast one.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLastLevel = 1500;

// Gives a new, empty scene that is already running. The view, keys and configuration are set up on
// the first call only, recognised by the missing GL view; later calls just replace the scene, so
// shared caches carry over from one benchmark to the next.
engine::Scene* stage() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::setLogSink(engine::LogSink());
        testsupport::useFreshWritablePath();
        engine::GLView* view = engine::GLView::createWithFrameSize("bench", engine::Size(1080, 1920));
        director->setOpenGLView(view);
        engine::FileUtils::getInstance()->setResourceRoot(std::string(KLONDIKE_RESOURCES_DIR) + "/");
        engine::Image::setPVRImagesHavePremultipliedAlpha(true);
        // The keys have to be in place before the first enciphered texture is read.
        engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                                   kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
        AppShell shell;
        // Languages and resolutions are registered before anything is fitted to them.
        shell.setSupportLanguage();
        shell.setSupportResolutions();
        quillo2d::QLResolutionManager::sharedInstance()->fitResolution();
        shell.fitResolution();
        // Done before any benchmark asks DataConfig for a page or builds a hall.
        DataConfig::sharedInstance()->decrypt();
        DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    }
    engine::Scene* scene = engine::Scene::create();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // One step lets the director take up the new scene before the caller adds nodes to it.
    director->mainLoop(kFrame);
    return scene;
}

// Nothing here sleeps, so the yield offers other threads a turn between two steps.
void frame() {
    engine::Director::getInstance()->mainLoop(kFrame);
    std::this_thread::yield();
}

// Counts the points of the pages the hall has items for; a page that has none yet adds nothing.
size_t pointsBuilt(MainMapLayer* hall) {
    size_t points = 0;
    for (const auto& entry : hall->getPageItems()) points += entry.second->getLevelItems().size();
    return points;
}

// Flings up from the first level until the last one is in view.
void BM_HallFlingToTheTop(benchmark::State& state) {
    std::vector<double> frameMs;
    size_t maxHeld = 0, peakBytes = 0, points = 0, flings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = stage();
        MainMapLayer* hall = MainMapLayer::create();
        scene->addChild(hall);
        quillo2d::QLMapLayer* map = hall->getMapLayer();
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        engine::Size win = engine::Director::getInstance()->getWinSize();
        while (quillo2d::QLImageHelper::sharedInstance()->getPendingCount() > 0) frame();
        // The clock starts once no picture is pending, so loading the opening pages is not charged
        // to the first fling.
        state.ResumeTiming();
        int lastPage = map->getNumberOfPage() - 1;
        // The limit of 2000 ends the loop even if the last page never comes into view.
        for (int fling = 0; fling < 2000 && !map->isPageDisplayed(lastPage); ++fling) {
            ++flings;
            // A quick swipe down over a third of the screen drags the higher pages into view; then
            // the map glides.
            float x = win.width / 2.0f;
            view->handleTouchBeganAt(1, engine::Vec2(x, win.height * 0.7f));
            // The finger goes from 0.7 to 0.3 of the height in four steps of 0.1, with a frame
            // after each. It is lifted where the last move left it, so the release adds no
            // distance.
            for (int step = 1; step <= 4; ++step) {
                view->handleTouchMovedAt(1, engine::Vec2(x, win.height * (0.7f - 0.1f * step)));
                // Only the frame is inside this clock; handling the touch is not part of the
                // sample.
                auto start = std::chrono::steady_clock::now();
                frame();
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            view->handleTouchEndedAt(1, engine::Vec2(x, win.height * 0.3f));
            // Thirty frames give the glide half a second of game time before the next swipe.
            for (int glide = 0; glide < 30; ++glide) {
                auto start = std::chrono::steady_clock::now();
                frame();
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                size_t held = map->getDisplayedCount() + map->getCachedCount();
                maxHeld = std::max(maxHeld, held);
                size_t bytes = 0;
                for (int page = 0; page <= lastPage; ++page) {
                    quillo2d::QLMapPage* p = map->getPage(page);
                    // A page may be absent, or present with its picture not loaded yet; neither
                    // counts.
                    if (p && p->isLoaded() && p->getSprite() && p->getSprite()->getTexture()) {
                        engine::Texture2D* t = p->getSprite()->getTexture();
                        // Four bytes a pixel are assumed whatever the texture's format. The cast
                        // comes first so that the product is worked out in size_t and not in int.
                        bytes += size_t(t->getPixelsWide()) * t->getPixelsHigh() * 4;
                    }
                }
                // A cached page holds a picture of the same size.
                if (map->getDisplayedCount() > 0) bytes += bytes / map->getDisplayedCount() * map->getCachedCount();
                // Cached pages are estimated at the average of the displayed ones: three displayed
                // pages with 6 MB in all and two cached ones give 6 + 6 / 3 * 2 = 10 MB. The check
                // for zero displayed pages guards the division.
                peakBytes = std::max(peakBytes, bytes);
            }
        }
        state.PauseTiming();
        // Counted before the hall is removed, since the pointer must not be used after the drain.
        points = pointsBuilt(hall);
        hall->removeFromParent();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    // Taken before the sort, which loses the order in time. A fling adds 4 + 30 = 34 samples, so
    // index 70 is the third dragging frame of the third fling.
    size_t worstAt = std::max_element(frameMs.begin(), frameMs.end()) - frameMs.begin();
    state.counters["worst_frame_index"] = static_cast<double>(worstAt);
    std::sort(frameMs.begin(), frameMs.end());
    // Without samples there is no middle or last element to read, so these counters are left out.
    if (!frameMs.empty()) {
        state.counters["frame_median_ms"] = frameMs[frameMs.size() / 2];
        // With 340 samples this is index 336, which leaves three slower frames above it.
        state.counters["frame_p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
        state.counters["frame_worst_ms"] = frameMs.back();
        // upper_bound finds the first sample above 16.7, so a frame of exactly 16.7 ms is not
        // counted as over.
        state.counters["frames_over_16_7ms"] =
            static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 16.7));
    }
    state.counters["pages_held_max"] = static_cast<double>(maxHeld);
    state.counters["page_bytes_peak"] = static_cast<double>(peakBytes);
    state.counters["points_built"] = static_cast<double>(points);
    state.counters["flings"] = static_cast<double>(flings);
}
// One climb already yields many frame samples, and a second iteration would add its own to the
// same list.
BENCHMARK(BM_HallFlingToTheTop)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MapPageItemsBuild(benchmark::State& state) {
    engine::Scene* scene = stage();
    quillo2d::QLScrollMenu* menu = quillo2d::QLScrollMenu::create();
    scene->addChild(menu);
    // No hall is created here to bring in its pictures, so the sheet is loaded by hand before the
    // first item is built.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HallLayer/Plist/HallLayer.plist");
    MapPageCfg* cfg = DataConfig::sharedInstance()->getMapPageCfg(3);
    engine::Size page(480, 853);
    size_t points = 0;
    for (auto _ : state) {
        // Made with new, so this loop owns the reference and gives it up with release() below.
        MapPageItems* items = new MapPageItems(menu, cfg, page);
        points = items->getLevelItems().size();
        state.PauseTiming();
        // The points sit in the menu as well, so it is emptied on each pass; otherwise it would
        // grow and later passes would build into a fuller menu.
        menu->removeAllChildren();
        items->release();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_MapPageItemsBuild)->Unit(benchmark::kMicrosecond);

// Every page built, then one tap on the last point: the menu finds the item under the finger.
void BM_TapHitTestAmong1500Points(benchmark::State& state) {
    engine::Scene* scene = stage();
    MainMapLayer* hall = MainMapLayer::create();
    scene->addChild(hall);
    quillo2d::QLMapLayer* map = hall->getMapLayer();
    // Calls the hall's page callback directly, which builds every page's points without scrolling
    // there.
    for (int page = 0; page < map->getNumberOfPage(); ++page) hall->mapLayerWillShowPage(map, page);
    size_t points = pointsBuilt(hall);
    MapLevelItem* last = hall->getLevelItem(kLastLevel);
    // The middle of the item in its own coordinates, turned into world ones: an item of 40 x 40 is
    // tapped at its 20,20. If the level has no item, the tap falls on the origin.
    engine::Vec2 at = last ? last->convertToWorldSpace(engine::Vec2(last->getContentSize().width / 2.0f,
                                                                   last->getContentSize().height / 2.0f))
                           : engine::Vec2::ZERO;
    engine::Touch touch;
    touch.setTouchInfo(1, at);
    quillo2d::QLScrollMenu* menu = hall->getLevelMenu();
    for (auto _ : state) {
        bool claimed = menu->onTouchBegan(&touch, nullptr);
        benchmark::DoNotOptimize(claimed);
        // Each touch is cancelled before the next begins, so no pass starts with one still in
        // progress. The cancel is part of the measured time.
        menu->onTouchCancelled(&touch, nullptr);
    }
    state.counters["points"] = static_cast<double>(points);
    // The director and its view stay for the next benchmark, so the hall is taken out of the scene
    // by hand.
    hall->removeFromParent();
}
BENCHMARK(BM_TapHitTestAmong1500Points)->Unit(benchmark::kMicrosecond);

} // namespace
