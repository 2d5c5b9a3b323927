#pragma once
// The stage the screen benchmarks draw on: a window of the phone's size fitted the way the game
// fits it, a fresh running scene, and plain pictures standing in for sprite frames.
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace benchsupport {

// Opens the director's view at the frame size with the design resolution the game picks for it.
engine::GLView* openFittedView(const engine::Size& frame);
// A new empty scene made the running one, after one frame of dt.
engine::Scene* runFreshScene(float dt);
// A sprite frame of the size in points filled with one colour, at the director's content scale.
void addPlainFrame(const std::string& name, float w, float h, const engine::Color4B& color);

} // namespace benchsupport
