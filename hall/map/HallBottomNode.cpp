/*
 * Builds a bar across the bottom of the screen and turns presses into callbacks set by the owner.
 * The background is sized first, because the menu that holds the buttons copies its final size,
 * and the start button comes before the small ones, because their spacing is worked out from its
 * width. Each press plays the button sound and then runs the matching callback if one is set. On
 * screens with a bottom safe edge the background grows and the buttons move up by the same amount.
 */
#include "hall/map/HallBottomNode.h"

#include "app/sound/SoundManager.h"
#include "engine/media/NineSliceSprite.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
// Heights of the button centres above the bar's bottom, in reference units that raised() scales.
constexpr float kStartY = 195;
constexpr float kSmallY = 132;
constexpr int kSlotCount = 4;

// Raised by the safe-area bottom edge on screens with a cutout below.
float raised(float reference) {
    // The edge is added without going through R(), so it counts as screen units already: an edge
    // of 34 puts the start button at 34 + R(195).
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();
    return bottom > 0.0f ? bottom + R(reference) : R(reference);
}
} // namespace

HallBottomNode* HallBottomNode::create() {
    return engine::createInitialized<HallBottomNode>([](HallBottomNode* node) { return node->init(); });
}

// Fails only when the base node does; a missing background image leaves the bar working at the
// default height.
bool HallBottomNode::init() {
    if (!engine::Node::init()) return false;
    float width = winSize().width;
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();

    // The second rectangle is the part that stretches. In reference units it leaves fixed margins
    // of 40 on the left, 1620 - 40 - 1000 = 580 on the right, and 160 both above and below.
    engine::NineSliceSprite* bg = engine::NineSliceSprite::create(
        "HallLayer/Webp/BOTTOM_BG.webp", engine::Rect(0, 0, R(1620), R(420)), engine::Rect(R(40), R(160), R(1000), R(100)));
    engine::Size size(width, R(420));
    if (bg) {
        size.height = bg->getContentSize().height;
        if (bottom > 0.0f) size.height += bottom;
        bg->setContentSize(size);
        place(this, bg, engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));
    }

    m_menu = engine::Menu::create();
    m_menu->setContentSize(size);
    place(this, m_menu, engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));

    // Has to come before the small buttons: initSmallButton reads this button's width and takes it
    // as 0 while the pointer is null.
    initStartButton("map/start.png", [this](engine::Ref*) { onClickStartButton(); });
    initSmallButton(1, "map/lock.png", [this](engine::Ref*) { onClickLock1Button(); });
    initSmallButton(2, "map/shop.png", [this](engine::Ref*) { onClickShopButton(); });
    initSmallButton(3, "map/achievement.png", [this](engine::Ref*) { onClickAchievementButton(); });
    initSmallButton(4, "map/lock.png", [this](engine::Ref*) { onClickLock2Button(); });
    // The two outer slots are kept for features this game does not have.
    if (m_smallButtons[0]) m_smallButtons[0]->setEnabled(false);
    // Index 3 is slot 4, as slots count from 1. The disabled face is built from the same images as
    // the normal one, so the button does not look greyed out.
    if (m_smallButtons[3]) m_smallButtons[3]->setEnabled(false);
    return true;
}

void HallBottomNode::initStartButton(const std::string& image, const engine::MenuItem::Callback& callback) {
    m_startButton = frameButton(image, callback);
    place(m_menu, m_startButton, engine::Vec2(0.5f, 0.5f), engine::Vec2(winSize().width / 2.0f, raised(kStartY)));
}

engine::Node* HallBottomNode::createSmallButtonSprite(const std::string& image) {
    engine::Sprite* bg = SpriteUtil::createWithSpriteFrameName("map/button_bg.png");
    // Lets a fade or tint set on the plate reach the icon placed on it.
    bg->setCascadeOpacityEnabled(true);
    bg->setCascadeColorEnabled(true);
    engine::Size size = bg->getContentSize();
    place(bg, SpriteUtil::createWithSpriteFrameName(image), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    return bg;
}

engine::MenuItemSprite* HallBottomNode::initSmallButton(int slot, const std::string& image,
                                                        const engine::MenuItem::Callback& callback) {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    // Three separate copies are needed, since one node cannot be the child of several parents.
    engine::Node* normal = createSmallButtonSprite(image);
    engine::Node* selected = createSmallButtonSprite(image);
    engine::Node* disabled = createSmallButtonSprite(image);
    centreShrunk(selected, normal->getContentSize());
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, disabled, callback);
    if (!item) return nullptr;
    item->setCascadeOpacityEnabled(true);
    float width = winSize().width;
    float start = m_startButton ? m_startButton->getContentSize().width : 0.0f;
    // The width left beside the start button is shared by four equal cells. With a width of 1080
    // and a start button of 280 the step is 200, so slots 1 and 2 sit at 100 and 300, and slots 3
    // and 4 at 780 and 980, leaving 400 to 680 for the start button.
    float step = (width - start) / kSlotCount;
    float x = slot <= 2 ? (slot - 0.5f) * step : start + (slot - 0.5f) * step;
    place(m_menu, item, engine::Vec2(0.5f, 0.5f), engine::Vec2(x, raised(kSmallY)));
    m_smallButtons[slot - 1] = item;
    return item;
}

// Gives null for a slot outside 1 to 4 and for one that has not been built.
engine::MenuItemSprite* HallBottomNode::getSmallButton(int slot) const {
    return slot >= 1 && slot <= kSlotCount ? m_smallButtons[slot - 1] : nullptr;
}

void HallBottomNode::onClickStartButton() {
    SoundManager::playButtonEffect();
    if (startButtonCallback) startButtonCallback();
}

void HallBottomNode::onClickLock1Button() {
    SoundManager::playButtonEffect();
    if (lock1ButtonCallback) lock1ButtonCallback();
}

void HallBottomNode::onClickShopButton() {
    SoundManager::playButtonEffect();
    if (shopButtonCallback) shopButtonCallback();
}

void HallBottomNode::onClickAchievementButton() {
    SoundManager::playButtonEffect();
    if (achievementButtonCallback) achievementButtonCallback();
}

void HallBottomNode::onClickLock2Button() {
    SoundManager::playButtonEffect();
    if (lock2ButtonCallback) lock2ButtonCallback();
}
