/*
 * Builds the pieces that make the settings dialogs look alike and tells whether a touch ended off
 * their frame. A dialog makes the background first, since the banner, title and close button all
 * take their positions from its content size. The functions keep no state; a caller stores the
 * returned nodes it wants to replace or test later.
 */
#include "hall/dialogs/SettingsFrame.h"

#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Touch.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"

using namespace screenkit;

namespace settingsframe {

const char* const kTable = "Text/Hall/SettingsLayer/SettingsLayer.plist";

namespace {
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kButtonColor(238, 255, 222, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
} // namespace

std::string text(const std::string& key) { return localized(key, kTable); }

engine::Node* background(float height) {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    // With the picture missing, an empty sprite of the same size still carries the layout and the
    // touch test.
    if (!bg) bg = engine::NineSliceSprite::create();
    bg->setContentSize(engine::Size(R(1364), R(height)));
    bg->setCascadeOpacityEnabled(true);
    return bg;
}

engine::Sprite* titleBanner(engine::Node* background) {
    engine::Sprite* banner = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    if (!banner || !background) return banner;
    banner->setCascadeOpacityEnabled(true);
    engine::Size size = background->getContentSize();
    place(background, banner, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    return banner;
}

engine::Label* titleLabel(engine::Node* background, const std::string& key, float fontSize) {
    if (!background) return nullptr;
    engine::Label* title = hallkit::label(text(key), languageFont(), fontSize,
                                          withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline));
    engine::Size size = background->getContentSize();
    place(background, title, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
    return title;
}

void closeButton(engine::Node* background, engine::Menu* menu, const engine::MenuItem::Callback& callback) {
    if (!background) return;
    engine::Size size = background->getContentSize();
    // The item goes into the menu but its position comes from the background's size, so it meets
    // the frame's top right corner only if both share one origin.
    place(menu, frameButton("common/close.png", callback), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width - R(50), size.height - R(40)));
}

engine::Node* textButtonFace(const std::string& key) {
    engine::Sprite* face = SpriteUtil::createWithSpriteFrameName("common/button2_1.png");
    face->setCascadeOpacityEnabled(true);
    engine::Size size = face->getContentSize();
    place(face, hallkit::label(text(key), languageFont(), 76,
                               withShadowAndOutline(kButtonColor, kButtonShadow, kButtonOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
    return face;
}

// A bounding box is in its parent's coordinates, so the touch is converted twice: into the
// container's space for the background and into the background's space for the banner. The banner
// needs its own test because its upper part rises above the background. Without a background each
// touch counts as outside.
bool isOutside(engine::Touch* touch, engine::Node* container, engine::Node* background, engine::Node* banner) {
    if (!background) return true;
    engine::Vec2 inContainer = container->convertToNodeSpace(touch->getLocation());
    if (background->getBoundingBox().containsPoint(inContainer)) return false;
    if (!banner) return true;
    engine::Vec2 inBackground = background->convertToNodeSpace(touch->getLocation());
    return !banner->getBoundingBox().containsPoint(inBackground);
}

} // namespace settingsframe
