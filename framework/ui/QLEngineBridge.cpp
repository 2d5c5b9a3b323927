/*
 * Forwards simple queries to the engine's director, view and application, and replaces a missing
 * view or application with a neutral answer. Callers therefore get zero geometry, a scale of 1 or
 * English instead of a null pointer.
 */
#include "framework/ui/QLEngineBridge.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace quillo2d {
namespace enginebridge {

namespace {
// Looked up on every call and not kept, so a view created or replaced later is picked up.
engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }
} // namespace

bool hasView() { return view() != nullptr; }

engine::Size frameSize() {
    engine::GLView* v = view();
    return v ? v->getFrameSize() : engine::Size::ZERO;
}

engine::Rect visibleRect() {
    engine::GLView* v = view();
    return v ? v->getVisibleRect() : engine::Rect::ZERO;
}

engine::Rect viewportRect() {
    engine::GLView* v = view();
    return v ? v->getViewPortRect() : engine::Rect::ZERO;
}

float scaleX() {
    engine::GLView* v = view();
    // 1 and not 0, because callers divide by the scale.
    return v ? v->getScaleX() : 1.0f;
}

float scaleY() {
    engine::GLView* v = view();
    return v ? v->getScaleY() : 1.0f;
}

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::LanguageType deviceLanguage() {
    engine::Application* app = engine::Application::getInstance();
    return app ? app->getCurrentLanguage() : engine::LanguageType::ENGLISH;
}

std::string deviceLanguageCode() {
    engine::Application* app = engine::Application::getInstance();
    // Matches the ENGLISH fallback of deviceLanguage(), so the two agree without an application.
    return app ? app->getCurrentLanguageCode() : std::string("en");
}

bool openURL(const std::string& url) {
    engine::Application* app = engine::Application::getInstance();
    return app && app->openURL(url);
}

void endMainLoop() { engine::Director::getInstance()->end(); }

} // namespace enginebridge
} // namespace quillo2d
