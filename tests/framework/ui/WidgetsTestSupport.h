#pragma once
// The stage with a running scene on a 480 x 800 screen fitted by the resolution manager, a
// scroll clock that advances only with the frames, and a frame loop that can wait for the image
// worker without reading the wall clock.
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLScrollClock.h"
#include "UiTestSupport.h"
#include "support/StageTest.h"

namespace widgetstest {

constexpr float kFrame = testsupport::StageTest::kFrameDt;
constexpr float kWidth = 480.0f;
constexpr float kHeight = 800.0f;

class WidgetsTest : public testsupport::StageTest {
protected:
    WidgetsTest() : StageTest(engine::Size(kWidth, kHeight)) {}
    void SetUp() override {
        StageTest::SetUp();
        uitest::useFrame(kWidth, kHeight);
        s_now = quillo2d::QLScrollClock::TimePoint();
        quillo2d::QLScrollClock::setSource([]() { return s_now; });
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        frames(1);
    }
    void TearDown() override {
        quillo2d::QLScrollClock::setSource(nullptr);
        StageTest::TearDown();
    }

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
