/*
 * Prepares the shared Director for a screen benchmark: a view with its design resolution, then a
 * running scene, then solid-colour sprite frames put in the shared cache under a name. The view is
 * handed to the director before the resolution is fitted. Sprite frames take their pixel size from
 * the director's content scale at the time of the call, so a later change of scale does not resize
 * them.
 */
#include "bench/support/BenchStage.h"

#include <algorithm>
#include <vector>

#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Director.h"
#include "framework/ui/QLResolutionManager.h"

namespace benchsupport {

engine::GLView* openFittedView(const engine::Size& frame) {
    engine::GLView* view = engine::GLView::createWithFrameSize("bench", frame);
    engine::Director::getInstance()->setOpenGLView(view);
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    manager->fitResolution();
    engine::Size design = manager->getDesignResolutionSize();
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    return view;
}

engine::Scene* runFreshScene(float dt) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->mainLoop(dt);
    return scene;
}

void addPlainFrame(const std::string& name, float w, float h, const engine::Color4B& color) {
    float scale = engine::Director::getInstance()->getContentScaleFactor();
    // At scale 2 a picture of 10 x 0.2 points comes to 20 x 0 pixels after truncation and is
    // raised to 20 x 1, so the buffer is never empty.
    int pw = std::max(1, static_cast<int>(w * scale));
    int ph = std::max(1, static_cast<int>(h * scale));
    std::vector<unsigned char> rgba(static_cast<size_t>(pw * ph * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    auto* texture = new engine::Texture2D();
    texture->initWithData(rgba.data(), pw, ph, false);
    texture->autorelease();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, w, h)), name);
}

} // namespace benchsupport
