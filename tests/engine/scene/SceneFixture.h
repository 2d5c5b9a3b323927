#pragma once
// The scene tests' stage: a 480 x 800 design resolution on a frame of the same size.
#include "engine/base/Random.h"
#include "engine/base/RenderThread.h"
#include "support/StageTest.h"

namespace scenetest {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;

class SceneTest : public testsupport::StageTest {
protected:
    SceneTest() : StageTest(engine::Size(kDesignWidth, kDesignHeight)) {}
};

} // namespace scenetest
