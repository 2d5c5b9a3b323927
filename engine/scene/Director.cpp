/*
 * Owns the scheduler, action manager, event dispatcher and renderer, and drives them in a fixed
 * order once per mainLoop call. Scene changes are only queued by runWithScene and replaceScene;
 * setNextScene carries them out between the updates and the drawing, so a scene is not swapped out
 * under its own callback. Ending works the same way: end sets a flag, and the following mainLoop
 * tears the stage down.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RenderThread.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
Director* s_director = nullptr;
constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
} // namespace

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

void Director::destroyInstance() {
    if (!s_director) return;
    // The instance pointer stays set during the teardown, so exit callbacks that call getInstance
    // reach this director instead of creating another.
    s_director->purgeDirector();
    delete s_director;
    s_director = nullptr;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()),
      m_renderer(new Renderer()) {}

Director::~Director() {
    safeRelease(m_view);
    // Nodes still alive elsewhere hold their own references to these three.
    m_scheduler->release();
    m_actionManager->release();
    m_eventDispatcher->release();
    delete m_renderer;
}

void Director::setOpenGLView(GLView* view) {
    if (view == m_view) return;
    assignRetained(m_view, view);
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * m_contentScaleFactor;
}

Size Director::getVisibleSize() const {
    return m_view ? m_view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO;
}

Rect Director::getSafeAreaRect() const {
    return m_view ? m_view->getSafeAreaRect() : Rect::ZERO;
}

void Director::setContentScaleFactor(float scale) {
    if (scale <= 0.0f) {
        log("Director: content scale factor must be positive, 1 used");
        scale = 1.0f;
    }
    m_contentScaleFactor = scale;
}

void Director::setAnimationInterval(double interval) {
    if (interval <= 0.0) {
        log("Director: animation interval must be positive, 1/60 s used");
        interval = kDefaultAnimationInterval;
    }
    m_animationInterval = interval;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with a null scene ignored");
        return;
    }
    if (m_runningScene || m_nextScene) {
        log("Director: a scene is already running; runWithScene ignored");
        return;
    }
    m_ended = false;
    // Nothing is running yet, so there is no outgoing scene to clean up.
    m_sendCleanupToScene = false;
    assignRetained(m_nextScene, scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with a null scene ignored");
        return;
    }
    if (!m_runningScene && !m_nextScene) {
        runWithScene(scene);
        return;
    }
    if (scene == m_nextScene) return;
    if (scene == m_runningScene && !m_nextScene) {
        log("Director: the scene is running already; replaceScene ignored");
        return;
    }
    m_sendCleanupToScene = true;
    // A scene still waiting from an earlier call loses its place before it has been swapped in.
    assignRetained(m_nextScene, scene);
}

// Swaps the waiting scene in and picks the callbacks by whether a transition is involved. Going
// from A to B through transition T takes two swaps. In the first, A gets no exit calls here and T
// gets onEnter. In the second, T gets onExit, and B, which T has already entered, gets just
// onEnterTransitionDidFinish.
void Director::setNextScene() {
    Scene* incoming = m_nextScene;
    m_nextScene = nullptr; // the reference moves to the running scene below
    Scene* outgoing = m_runningScene;
    auto* incomingTransition = refCast<TransitionScene>(incoming);
    auto* outgoingTransition = refCast<TransitionScene>(outgoing);
    // A finished transition hands over a scene that has entered already.
    bool handOver = outgoingTransition && outgoingTransition->getInScene() == incoming;

    if (outgoing && !incomingTransition) {
        if (!handOver) outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (m_sendCleanupToScene) outgoing->cleanup();
    }
    m_runningScene = incoming;
    if (incoming) {
        if (!handOver) incoming->onEnter();
        if (!incomingTransition) incoming->onEnterTransitionDidFinish();
    }
    // Released last: the outgoing scene may be the transition that owns the incoming one.
    if (outgoing) outgoing->release();
    // The drawn nodes are now different ones, so a touch order computed for the old scene must not
    // be reused.
    markSceneGraphChanged();
}

void Director::mainLoop() {
    mainLoop(static_cast<float>(m_animationInterval));
}

void Director::mainLoop(float dt) {
    // Checked ahead of the stopped state, so end takes effect even after stopAnimation. The frame
    // that tears down neither updates nor draws.
    if (m_purgeDirectorInNextLoop) {
        m_purgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_invalid) return;
    // A negative step becomes 0, so time does not run backwards for the scheduler and the actions.
    m_deltaTime = dt < 0.0f ? 0.0f : dt;

    RenderThreadQueue::shared().runPending();
    m_scheduler->update(m_deltaTime);
    m_actionManager->update(m_deltaTime);
    // Comes after the updates, so a change asked for by a scheduled function or an action is drawn
    // in this same frame.
    if (m_nextScene) setNextScene();
    drawScene();
    ++m_totalFrames;
    // Drained last, so objects autoreleased during the frame last through its drawing.
    AutoreleasePool::current().drain();
}

// Rendering and the buffer swap happen even with no running scene.
void Director::drawScene() {
    if (m_runningScene) m_runningScene->visit(m_renderer, AffineTransform::IDENTITY, 0);
    m_renderer->render();
    if (m_view) m_view->swapBuffers();
}

void Director::purgeDirector() {
    if (m_view) m_view->cancelAllTouches();
    if (m_runningScene) {
        Scene* scene = m_runningScene;
        // Cleared before the callbacks, so getRunningScene already answers null while the scene
        // exits; the local pointer carries the reference until the release.
        m_runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // The waiting scene was not made the running one, so it is released without exit callbacks.
    safeRelease(m_nextScene);
    // These follow the scene's exit and cleanup, so anything those callbacks scheduled, started or
    // registered is removed too. The services themselves live on until the destructor.
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_eventDispatcher->removeAllEventListeners();
    m_renderer->clearQueue();
    AutoreleasePool::current().drain();
    if (m_view) m_view->end();
    safeRelease(m_view);
    // A later runWithScene clears this again; the view has been let go, so it must be set anew for
    // sizes other than zero.
    m_ended = true;
}

} // namespace engine
