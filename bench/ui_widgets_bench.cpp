// Render-thread costs of the scrolling widgets: one frame of dragging a 10,000-row table (cells
// refreshed, visited and recorded), the paged map's synchronous first screen (its window of
// pages decoded and shown at once), and the hand-back of decoded images on the render thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLMapLayer.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLTableLayer.h"

using namespace quillo2d;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTableRows = 10000;
constexpr float kFingerStep = 3.0f; // points per frame of a steady drag
constexpr int kMapPages = 12;
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 800;
constexpr int kHandBackImages = 16;
constexpr int kSmallImageSide = 64;

// Opens the view only when the director has none, so the benchmarks share one window, while each
// call gets a new scene without the widgets of the benchmark before.
engine::Scene* stage() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        benchsupport::openFittedView(engine::Size(480, 800));
    }
    return benchsupport::runFreshScene(kFrame);
}

// The process id keeps two runs at the same time out of each other's files, as in
// /tmp/klondike-bench-map-1234/. The closing slash lets callers append a file name directly; they
// also delete the folder when done.
std::string scratch(const std::string& name) {
    std::string folder = "/tmp/klondike-bench-" + name + "-" + std::to_string(::getpid()) + "/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    return folder;
}

std::vector<std::string> writePngs(const std::string& folder, int count, int width, int height) {
    std::vector<std::string> files;
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * engine::Image::kBytesPerPixel));
    // The index shifts the gradient, so the files differ: image 0 starts with bytes 0, 7, 14 and
    // image 1 with 31, 38, 45.
    for (int i = 0; i < count; ++i) {
        // A gradient, so that the files do not compress to nothing.
        for (size_t p = 0; p < rgba.size(); ++p) rgba[p] = static_cast<unsigned char>((p * 7 + i * 31) & 0xff);
        std::string file = folder + "image" + std::to_string(i) + ".png";
        engine::Image* image = new engine::Image();
        image->initWithRawData(rgba.data(), width, height, false);
        image->saveToFile(file);
        image->release();
        files.push_back(file);
    }
    return files;
}

// Supplies the table's rows and counts the cells it had to make. A cell is made only when the
// table has none to reuse, so a rising count during a drag means that reuse is not keeping up.
class BenchRows : public QLTableLayerDataSource {
public:
    int tableLayerNumberOfRows(QLTableLayer*) override { return kTableRows; }
    QLTableLayerCell* tableLayerCellForRow(QLTableLayer* table, unsigned int) override {
        QLTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("row");
        // A reused cell goes back unchanged, since all rows look alike and the row number is not
        // needed.
        if (cell) return cell;
        ++created;
        cell = QLTableLayerCell::create("row");
        cell->addChild(engine::LayerColor::create(engine::Color4B(80, 80, 80, 255), 480, 40));
        return cell;
    }
    long created = 0;
};

void BM_TableScrollFrame(benchmark::State& state) {
    engine::Scene* scene = stage();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // The table gets a pointer to this local object, so the rows have to outlive the table's use
    // of them; the table is taken off the scene before the function returns.
    BenchRows rows;
    QLTableLayer* table = QLTableLayer::create(engine::Size(480, 800), &rows);
    scene->addChild(table);
    director->mainLoop(kFrame);
    // Cells made for the first screen are left out of the per-frame figure, which covers the drag
    // alone.
    long createdAtLoad = rows.created;

    float y = 400.0f;
    float direction = 1.0f;
    view->handleTouchBeganAt(1, engine::Vec2(240.0f, y));
    long frames = 0;
    for (auto _ : state) {
        // Back and forth inside the list, so that the drag never meets an end.
        float offset = table->getContentOffset().y;
        // Offsets are negative here and fall towards minOffsetY(). Above -2000 the finger turns to
        // move down the list, and within 2000 of the far end it turns back. In between neither
        // test holds and the direction is kept, so the drag makes long sweeps and does not tremble
        // around one limit.
        if (offset > -2000.0f) direction = -1.0f;
        if (offset < table->minOffsetY() + 2000.0f) direction = 1.0f;
        y += direction * kFingerStep;
        view->handleTouchMovedAt(1, engine::Vec2(240.0f, y));
        // The touch move is sent first, so this frame shows its effect.
        director->mainLoop(kFrame);
        ++frames;
    }
    view->handleTouchEndedAt(1, engine::Vec2(240.0f, y));
    state.counters["cells_made_per_frame"] =
        benchmark::Counter(static_cast<double>(rows.created - createdAtLoad) / static_cast<double>(frames));
    state.counters["visible_cells"] = static_cast<double>(table->getVisibleCellCount());
    table->removeFromParent();
    director->mainLoop(kFrame);
}
BENCHMARK(BM_TableScrollFrame);

// Times creating the map and showing it, with the page files already written. The count reported
// is that of the last iteration.
void BM_MapFirstScreen(benchmark::State& state) {
    engine::Scene* scene = stage();
    std::string folder = scratch("map");
    std::vector<std::string> files = writePngs(folder, kMapPages, kPageWidth, kPageHeight);
    engine::Size page(kPageWidth, kPageHeight);
    size_t shown = 0;
    for (auto _ : state) {
        QLMapLayer* map = QLMapLayer::create(files, 1.0f, page, page, engine::Size());
        map->showInNode(scene, engine::Vec2(240.0f, 100.0f));
        shown = map->getDisplayedCount();
        // Taking the map down is not timed. Draining the pool lets go of autoreleased objects
        // before the next iteration, so that memory does not grow with the number of iterations.
        state.PauseTiming();
        map->removeFromParent();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["pages_decoded"] = static_cast<double>(shown);
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_MapFirstScreen)->Unit(benchmark::kMillisecond);

class Waiter : public engine::Ref {};

// Only the render thread's share is timed: the callbacks of a frame that found decoded images.
void BM_ImageHandBack(benchmark::State& state) {
    stage();
    std::string folder = scratch("handback");
    std::vector<std::string> files = writePngs(folder, kHandBackImages, kSmallImageSide, kSmallImageSide);
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    Waiter* target = new Waiter();
    long handed = 0;
    long handBackFrames = 0;
    for (auto _ : state) {
        int answered = 0;
        // The callbacks hold a reference to the local counter, so the iteration must not end
        // before all 16 have answered; the loop below waits for that.
        for (const std::string& file : files)
            helper->loadImageAsync(file, target, [&answered](engine::Image*) { ++answered; });
        // With the helper's own schedule stopped, the responses are fetched by the timed calls
        // below.
        helper->stopSchedule();
        double seconds = 0.0;
        while (answered < kHandBackImages) {
            // The wait gives decoding time to get on and lies outside the measured span.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            int before = answered;
            auto start = std::chrono::steady_clock::now();
            helper->loadImageResponse(kFrame);
            auto end = std::chrono::steady_clock::now();
            // Calls that delivered nothing are left out. If three calls take 5, 40 and 60
            // microseconds and the first answers no image, the iteration counts 100 microseconds
            // and 2 frames.
            if (answered > before) {
                seconds += std::chrono::duration<double>(end - start).count();
                ++handBackFrames;
            }
        }
        handed += answered;
        // UseManualTime makes the library take this sum as the iteration's time, in seconds.
        state.SetIterationTime(seconds);
    }
    state.counters["images_per_iteration"] = kHandBackImages;
    // The rate is images divided by total manual time, and inverting it gives time per image: 160
    // images in 0.008 s come to 50 millionths of a second each.
    state.counters["per_image_us"] = benchmark::Counter(
        static_cast<double>(handed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_iteration"] =
        static_cast<double>(handBackFrames) / static_cast<double>(state.iterations());
    // Gives up the reference from new, after the loop has seen every request answered.
    target->release();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_ImageHandBack)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
