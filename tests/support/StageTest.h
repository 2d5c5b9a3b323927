#pragma once
// The stage every scene and screen test stands on: a fresh director with a view of the chosen
// frame size (the design resolution the same size unless the test fits another), frames at a
// fixed 1/60 s, touches in design units and screenshots for a person to look at.
//
//   class MyScreen : public testsupport::StageTest {
//   protected:
//       MyScreen() : StageTest(engine::Size(1080, 1920)) {}
//   };
//   TEST_F(MyScreen, Opens) {
//       engine::Scene* scene = runScene();
//       scene->addChild(...);
//       frames(30);
//       tap(240, 400);
//       EXPECT_NE(screenshot("MyScreen_Opens"), "");
//   }
//
// Each test starts with the shared random generator seeded with 1 and an empty render-thread
// queue; at its end the stage is torn down and the autorelease pool drained.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class StageTest : public ::testing::Test {
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;

protected:
    explicit StageTest(const engine::Size& frame = engine::Size(480, 800)) : m_frame(frame) {}
    void SetUp() override;
    void TearDown() override;

    const engine::Size& frameSize() const { return m_frame; }

    static engine::Director* director();
    static engine::GLView* view();
    // Frames of kFrameDt each; nothing else moves time.
    static void frames(int count);
    // A fresh scene, running and through its first frame.
    static engine::Scene* runScene();

    // Touches in design units (origin bottom left), as a finger with this id reports them.
    static void touchBegan(intptr_t id, float x, float y);
    static void touchMoved(intptr_t id, float x, float y);
    static void touchEnded(intptr_t id, float x, float y);
    static void touchCancelled(intptr_t id, float x, float y);
    // A finger down and up again at one point, with no frame between.
    static void tap(float x, float y, intptr_t id = 0);

    // Draws what the last frame drew with the software renderer and writes it as
    // <build>/screenshots/<name>.png; the file's path, or "" (with a test failure) when it could
    // not be written. Drawing does not step the stage, so a screenshot changes nothing it shows.
    static std::string screenshot(const std::string& name);
    // Where screenshots go, ending in "/".
    static std::string screenshotFolder();

private:
    engine::Size m_frame;
};

} // namespace testsupport
