#pragma once
// A stage for scene tests: a 480 x 800 design resolution on a frame of the same size, a fresh
// director per test, and frames stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RenderThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace scenetest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reseedSharedRandomEngine(1);
        engine::RenderThreadQueue::shared().clear();
        engine::GLView* view =
            engine::GLView::createWithFrameSize("test", engine::Size(kDesignWidth, kDesignHeight));
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::current().drain();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->mainLoop(kFrame);
    }
    // A running scene: attached, entered and through its entrance after one frame.
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        frames(1);
        return scene;
    }
};

} // namespace scenetest
