/*
 * Drives the engine by hand for tests: SetUp builds a view and gives it to the director, frames
 * and touches then go straight to these two, and TearDown destroys the director. The helpers are
 * static and reach the stage through the director singleton, so they belong between SetUp and
 * TearDown. A screenshot redraws the running scene, replays the resulting quads in a software
 * renderer and saves them as a PNG.
 */
#include "support/StageTest.h"

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RenderThread.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace testsupport {

void StageTest::SetUp() {
    engine::reseedSharedRandomEngine(1);
    engine::RenderThreadQueue::shared().clear();
    engine::GLView* view = engine::GLView::createWithFrameSize("test", m_frame);
    view->setDesignResolutionSize(m_frame.width, m_frame.height, engine::ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
}

void StageTest::TearDown() {
    engine::Director::destroyInstance();
    // Drained after the director is gone, so that whatever its teardown leaves in the pool is
    // freed within this test too.
    engine::AutoreleasePool::current().drain();
}

engine::Director* StageTest::director() { return engine::Director::getInstance(); }

engine::GLView* StageTest::view() { return director()->getOpenGLView(); }

void StageTest::frames(int count) {
    for (int i = 0; i < count; ++i) director()->mainLoop(kFrameDt);
}

engine::Scene* StageTest::runScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    frames(1);
    return scene;
}

void StageTest::touchBegan(intptr_t id, float x, float y) { view()->handleTouchBeganAt(id, engine::Vec2(x, y)); }
void StageTest::touchMoved(intptr_t id, float x, float y) { view()->handleTouchMovedAt(id, engine::Vec2(x, y)); }
void StageTest::touchEnded(intptr_t id, float x, float y) { view()->handleTouchEndedAt(id, engine::Vec2(x, y)); }
void StageTest::touchCancelled(intptr_t id, float x, float y) {
    view()->handleTouchCancelledAt(id, engine::Vec2(x, y));
}

void StageTest::tap(float x, float y, intptr_t id) {
    touchBegan(id, x, y);
    touchEnded(id, x, y);
}

std::string StageTest::screenshotFolder() { return std::string(KLONDIKE_SCREENSHOT_DIR) + "/"; }

std::string StageTest::screenshot(const std::string& name) {
    // The last frame's quads point at textures without owning them, and a node removed since may
    // have taken its texture with it, so the scene as it stands is drawn again first: a visit
    // without an update, so the stage is not stepped for the picture.
    engine::Renderer* renderer = director()->getRenderer();
    // With no running scene the renderer's quads are replayed as they stand.
    if (engine::Scene* scene = director()->getRunningScene()) {
        scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        renderer->render();
    }
    engine::SoftwareRenderer backend;
    backend.setView(view());
    backend.beginFrame();
    // Quads are replayed in list order, each with its own scissor, so that overlaps and clipping
    // come out as on the stage.
    for (const auto& drawn : renderer->getDrawnQuads()) backend.drawQuad(drawn.quad, drawn.scissor);
    backend.endFrame();
    std::error_code ignored;
    // An error here shows up as a failed save below. Only this folder is made: a name such as
    // "tools/x" needs its subfolder to exist already.
    std::filesystem::create_directories(screenshotFolder(), ignored);
    const std::string path = screenshotFolder() + name + ".png";
    if (!backend.saveScreenshot(path)) {
        ADD_FAILURE() << "screenshot not written: " << path;
        return "";
    }
    return path;
}

} // namespace testsupport
