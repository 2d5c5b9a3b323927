#pragma once
// The small layout vocabulary every bar and dialog of the game screen shares: distances of the
// 1620-wide reference read for the running screen, text labels in one call, and buttons whose
// pressed image is a copy scaled to 0.9 kept centred on the normal one.
#include <functional>
#include <string>

#include "engine/media/Label.h"
#include "engine/scene/Color.h"
#include "engine/scene/MenuItem.h"

namespace screenkit {

// A distance of v reference units on the running screen.
float R(float v);
engine::Vec2 R(float x, float y);
engine::Size winSize();

struct TextStyle {
    engine::Color4B color = engine::Color4B(255, 255, 255, 255);
    bool shadow = false;
    engine::Color4B shadowColor;
    bool outline = false;
    engine::Color4B outlineColor;
};
TextStyle colored(const engine::Color4B& color);
TextStyle withShadowAndOutline(const engine::Color4B& color, const engine::Color4B& shadow,
                               const engine::Color4B& outline);
TextStyle outlined(const engine::Color4B& outline);

// A TrueType label at a size in reference units, anchored at its centre; null when the font
// cannot be opened (logged once by the engine).
engine::Label* label(const std::string& text, const std::string& font, float referenceSize,
                     const TextStyle& style = TextStyle());
// The text of a key in a string table of the current game language.
std::string localized(const std::string& key, const std::string& table);
// The current language's font file.
std::string languageFont();
bool isChineseLayout();

// Makes the pressed image a 0.9 copy centred on the normal image and builds the item.
engine::MenuItemSprite* button(engine::Node* normal, engine::Node* selected,
                               const engine::MenuItem::Callback& callback);
void centreShrunk(engine::Node* selected, const engine::Size& normalSize);
// A button from one sprite frame; a missing frame gives empty images.
engine::MenuItemSprite* frameButton(const std::string& frame, const engine::MenuItem::Callback& callback);

// Adds the node to the parent at the point with the anchor.
engine::Node* place(engine::Node* parent, engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& at,
                    int z = 0);

// Runs the function on the node after the delay; a tag of 0 or more lets the wait be stopped.
void runAfter(engine::Node* node, float delay, const std::function<void()>& function, int tag = -1);

} // namespace screenkit
