#pragma once
// A running scene on a 480 x 800 screen for the widget tests, touches given in design units, a
// scroll clock that advances only with the frames, and a frame loop that can wait for the image
// worker without reading the wall clock.
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLScrollClock.h"
#include "UiTestSupport.h"

namespace widgetstest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWidth = 480.0f;
constexpr float kHeight = 800.0f;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reseedSharedRandomEngine(1);
        uitest::useFrame(kWidth, kHeight);
        s_now = quillo2d::QLScrollClock::TimePoint();
        quillo2d::QLScrollClock::setSource([]() { return s_now; });
        m_scene = engine::Scene::create();
        if (director()->getRunningScene())
            director()->replaceScene(m_scene);
        else
            director()->runWithScene(m_scene);
        frames(1);
    }
    void TearDown() override {
        // The next test's scene replaces this one; what it held goes with the frame.
        quillo2d::QLScrollClock::setSource(nullptr);
        engine::AutoreleasePool::current().drain();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    // Frames of 1/60 s; the scroll clock moves with them.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            s_now += std::chrono::microseconds(16667);
            director()->mainLoop(kFrame);
        }
    }
    static void advanceClock(double seconds) {
        s_now += std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    }
    // Frames until the condition holds while the image worker decodes; bounded, never timed.
    template <typename Condition>
    static bool framesUntil(Condition done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            director()->mainLoop(kFrame);
            std::this_thread::yield();
        }
        return done();
    }

    static void touchBegan(int id, float x, float y) { view()->handleTouchBeganAt(id, engine::Vec2(x, y)); }
    static void touchMoved(int id, float x, float y) { view()->handleTouchMovedAt(id, engine::Vec2(x, y)); }
    static void touchEnded(int id, float x, float y) { view()->handleTouchEndedAt(id, engine::Vec2(x, y)); }

    // A layer under everything added later that claims every touch reaching it and counts them.
    void listenBelow() {
        engine::Layer* below = engine::Layer::create();
        m_scene->addChild(below);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_heardBelow;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    engine::Scene* m_scene = nullptr;
    int m_heardBelow = 0;
    static inline quillo2d::QLScrollClock::TimePoint s_now{};
};

} // namespace widgetstest
