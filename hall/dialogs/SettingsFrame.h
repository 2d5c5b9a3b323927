#pragma once
// What the settings dialog and its language and about dialogs share: the framed background,
// the title banner with its text, the close button, and the test for a touch outside.
#include <string>

#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "framework/ui/QLAlertBase.h"

namespace settingsframe {

extern const char* const kTable;

std::string text(const std::string& key);
// The framed background of the reference height.
engine::Node* background(float height);
// The banner on the background's top edge; null when its picture is missing.
engine::Sprite* titleBanner(engine::Node* background);
// The title text, centred on the background's top edge.
engine::Label* titleLabel(engine::Node* background, const std::string& key, float fontSize);
void closeButton(engine::Node* background, engine::Menu* menu, const engine::MenuItem::Callback& callback);
// A button picture with a text on it, in the current language's font at size 76.
engine::Node* textButtonFace(const std::string& key);
// True when the touch ends on neither the background nor the banner.
bool isOutside(engine::Touch* touch, engine::Node* container, engine::Node* background, engine::Node* banner);

} // namespace settingsframe
