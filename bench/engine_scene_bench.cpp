// Frame cost of the scene graph under card animations: card sprites each running a sequence of
// moves (the deal and the automatic finish run about 52 at once), and 100 running sequences. The
// frame records its draw commands; rasterizing them is the media benchmark's business.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr int kCardWidth = 60;
constexpr int kCardHeight = 84;
constexpr int kBytesPerPixel = 4;

Texture2D* newCardTexture() {
    std::vector<unsigned char> pixels(kCardWidth * kCardHeight * kBytesPerPixel, 255);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), kCardWidth, kCardHeight, true);
    return texture;
}

void runFrames(benchmark::State& state, int nodes) {
    GLView* view = GLView::createWithFrameSize("bench", Size(1080, 1920));
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    Texture2D* texture = newCardTexture();
    for (int i = 0; i < nodes; ++i) {
        Sprite* card = Sprite::createWithTexture(texture);
        card->setPosition(40.0f + (i % 7) * 60.0f, 100.0f + (i / 7) * 20.0f);
        scene->addChild(card, i);
        // A deal-like sequence: a wait, an eased flight out, a turn, a flight back; looped so
        // that every measured frame has all of them running.
        card->runAction(RepeatForever::create(Sequence::create({
            DelayTime::create(0.01f * (i % 10)),
            EaseSineOut::create(MoveBy::create(0.3f, Vec2(120, 300))),
            RotateBy::create(0.1f, 0, 90),
            RotateBy::create(0.1f, 0, -90),
            MoveBy::create(0.3f, Vec2(-120, -300)),
        })));
    }
    director->mainLoop(kFrame);

    double totalMicros = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        director->mainLoop(kFrame);
        auto end = std::chrono::steady_clock::now();
        totalMicros += std::chrono::duration<double, std::micro>(end - start).count();
    }
    state.counters["us_per_frame"] = benchmark::Counter(totalMicros, benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(director->getRenderer()->getDrawnQuads().size());
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    texture->release();
}

void BM_FrameWith52MovingCards(benchmark::State& state) {
    runFrames(state, 52);
}

void BM_FrameWith100RunningSequences(benchmark::State& state) {
    runFrames(state, 100);
}

} // namespace

BENCHMARK(BM_FrameWith52MovingCards);
BENCHMARK(BM_FrameWith100RunningSequences);
