#pragma once
// What the presentation framework reads of the engine's view, window and application object,
// gathered in one place.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Application.h"

namespace quillo2d {
namespace enginebridge {

bool hasView();
// Frame size in device pixels; zero without a view.
engine::Size frameSize();
engine::Rect visibleRect();
engine::Rect viewportRect();
float scaleX();
float scaleY();
// The window size in design units.
engine::Size winSize();

// The device language as the engine names it, and its two-letter code.
engine::LanguageType deviceLanguage();
std::string deviceLanguageCode();

bool openURL(const std::string& url);
// Ends the engine's main loop; render thread only.
void endMainLoop();

} // namespace enginebridge
} // namespace quillo2d
