// Frames of the game screen in play as the desktop host runs them on a 1080 x 2340 phone frame
// with the generated assets: the frame alone (scene update and recorded draw commands, as the
// headless host runs every frame it does not picture; the goal is under 0.5 ms) and the frame
// rasterised as a window shows it (bar 16.7 ms, goal 8 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/AppShell.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "hall/HallServices.h"
#include "platform/PlatformServices.h"
#include "tools/menu/DeveloperTools.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kFrameWidth = 1080.0f;
constexpr float kFrameHeight = 2340.0f;
constexpr float kScale = kFrameWidth / 480.0f; // design units to pixels

void frames(float seconds) {
    for (int i = 0; i < int(seconds / kDt); ++i) engine::Director::getInstance()->mainLoop(kDt);
}

void tap(float x, float y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const intptr_t id = 0;
    const float px = x * kScale, py = kFrameHeight - y * kScale;
    view->handleTouchesBegin(1, &id, &px, &py);
    frames(kDt);
    view->handleTouchesEnd(1, &id, &px, &py);
}

// The application launched, the terms accepted and level 1 dealt, once per process.
bool launchIntoLevelOne() {
    static bool launched = false;
    if (launched) return true;
    char folder[] = "/tmp/klondike-host-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    // The run's save files go with the process, so repeated runs leave nothing behind.
    static std::string writable;
    writable = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    });
    engine::setLogSink(engine::LogSink());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(KLONDIKE_RESOURCES_DIR);
    files->setWritablePath(std::string(folder) + "/");
    PlatformServices::install();
    HallServices::install();
    DeveloperTools::install();
    appShellLibraryDidLoad();
    AppShell* shell = AppShellHolder::get();
    if (!shell) return false;
    shell->initGLContextAttrs();
    engine::Director::getInstance()->setOpenGLView(
        engine::GLView::createWithFrameSize("Brindlemoor", engine::Size(kFrameWidth, kFrameHeight)));
    shell->handleViewCreated();
    frames(2.0f);
    tap(240, 463); // accept the terms
    frames(1.0f);
    tap(240, 60); // start
    frames(4.0f);
    launched = true;
    return true;
}

void BM_HostGameFrameHeadless(benchmark::State& state) {
    if (!launchIntoLevelOne()) {
        state.SkipWithError("no application");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop(kDt);
    state.counters["quads"] = double(director->getRenderer()->getDrawnQuads().size());
}
BENCHMARK(BM_HostGameFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_HostGameFrameRasterised1080x2340(benchmark::State& state) {
    if (!launchIntoLevelOne()) {
        state.SkipWithError("no application");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::SoftwareRenderer backend;
    backend.setView(director->getOpenGLView());
    director->getRenderer()->setBackend(&backend);
    for (auto _ : state) director->mainLoop(kDt);
    director->getRenderer()->setBackend(nullptr);
}
BENCHMARK(BM_HostGameFrameRasterised1080x2340)->Unit(benchmark::kMillisecond);

} // namespace
