/*
 * Runs two scenes side by side while one replaces the other: onEnter() enters the incoming scene,
 * visit() draws one of the two below the transition's own children, and finish() retires the
 * outgoing scene and passes the incoming one to the director. m_finished records whether that
 * hand-over took place; if it did not, onExit() and cleanup() wind down both scenes. The fade
 * drives this with an action sequence on a colour layer, whose last step calls finish().
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace {
constexpr uint8_t kOpaque = 255;
} // namespace

TransitionScene::~TransitionScene() {
    safeRelease(m_inScene);
    safeRelease(m_outScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("Transition: a transition needs an incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    m_duration = duration < 0.0f ? 0.0f : duration;
    // Retained before the checks that can still fail; the destructor releases it in either case.
    assignRetained(m_inScene, scene);
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == scene) {
        log("Transition: the incoming scene is already running");
        return false;
    }
    // May be null when nothing is running yet, so later uses of the outgoing scene test for it.
    assignRetained(m_outScene, running);
    m_inSceneOnTop = true;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
}

void TransitionScene::finish() {
    if (m_finished) return;
    // Set before any scene is touched, so a second call does nothing and the exit caused by
    // replaceScene() leaves the incoming scene entered.
    m_finished = true;
    if (m_outScene) {
        m_outScene->onExit();
        m_outScene->cleanup();
    }
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Replaced before it finished: neither scene may stay entered.
    if (!m_finished) {
        // Each scene is asked whether it is running, so one that has already exited does not exit
        // twice.
        if (m_outScene && m_outScene->isRunning()) m_outScene->onExit();
        if (m_inScene->isRunning()) {
            m_inScene->onExitTransitionDidStart();
            m_inScene->onExit();
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!m_finished) {
        if (m_outScene) m_outScene->cleanup();
        m_inScene->cleanup();
    }
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    Scene* shown = m_inSceneOnTop ? m_inScene : m_outScene;
    // Visited before the transition's own children, so at equal global z their commands are queued
    // later and drawn over the scene.
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

// --- TransitionFade --------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    m_color = color;
    return true;
}

TransitionFade::~TransitionFade() {
    safeRelease(m_fadeLayer);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The outgoing scene shows until the colour covers it, then the incoming one comes out.
    m_inSceneOnTop = m_outScene == nullptr;
    LayerColor* layer = LayerColor::create(Color4B(m_color, 0));
    assignRetained(m_fadeLayer, layer);
    addChild(m_fadeLayer, 0);
    // A 1 s fade takes 0.5 s to reach alpha 255 and 0.5 s to return to 0; the scenes are switched
    // between the two, while the layer is opaque.
    float half = m_duration / 2.0f;
    m_fadeLayer->runAction(Sequence::create({
        FadeTo::create(half, kOpaque),
        CallFunc::create([this]() { m_inSceneOnTop = true; }),
        FadeTo::create(half, 0),
        CallFunc::create([this]() { finish(); }),
    }));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (m_fadeLayer) {
        // The callbacks in the layer's sequence capture this transition, so the layer is taken out
        // when the transition exits.
        removeChild(m_fadeLayer, true);
        safeRelease(m_fadeLayer);
    }
}

} // namespace engine
