/*
 * Builds a bar that hangs down from its own origin, so the owner places it by its top edge. The
 * balance is read from the current user when the bar is built and again on updateCoins(); nothing
 * here watches for changes, so the owner has to call that after each one. Button presses play the
 * click sound and go to the owner's callbacks.
 */
#include "hall/map/HallTopNode.h"

#include <string>

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "app/sound/SoundManager.h"
#include "game/screen/ScreenKit.h"
#include "hall/HallKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const engine::Color4B kBalanceColor(247, 244, 217, 255);
constexpr float kBarHeight = 198;
constexpr float kPlateX = 300;
// Measured down from the top. The plate uses it as y = -108, while the buttons, placed in a menu
// 198 high, use 198 - 108 = 90 from the menu's bottom; both land on the same line.
constexpr float kCentreLineFromTop = 108;
constexpr float kSettingsFromRight = 106;

std::string coinsText() { return std::to_string(DataManager::currentUser()->getCoins()); }
} // namespace

HallTopNode* HallTopNode::create() {
    return engine::createInitialized<HallTopNode>([](HallTopNode* node) { return node->init(); });
}

bool HallTopNode::init() {
    if (!engine::Node::init()) return false;
    float width = winSize().width;

    engine::Sprite* plate = SpriteUtil::createWithSpriteFrameName("map/coins_bg.png");
    place(this, plate, engine::Vec2(0.5f, 0.5f), R(kPlateX, -kCentreLineFromTop));
    engine::Size plateSize = plate->getContentSize();

    m_coinIcon = SpriteUtil::createWithSpriteFrameName("common/coins.png");
    place(plate, m_coinIcon, engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, plateSize.height / 2.0f));

    m_coinsLabel = hallkit::label(coinsText(), kNumberFont, 64, colored(kBalanceColor));
    place(plate, m_coinsLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(plateSize.width / 2.0f, plateSize.height / 2.0f));

    m_menu = engine::Menu::create();
    m_menu->setContentSize(engine::Size(width, R(kBarHeight)));
    place(this, m_menu, engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, 0.0f));
    // Lets the (0, 1) anchor take effect, so that the menu's top edge lies on the bar's origin and
    // its area reaches downwards.
    m_menu->setAnchorCountsForPosition(true);

    engine::MenuItemSprite* add = frameButton("map/add.png", [this](engine::Ref*) { onClickAddButton(); });
    if (add) {
        // Lines up the right edges of button and plate. At a scale of 1, a plate 320 wide ends at
        // 300 + 160 = 460, so a button 80 wide is centred at 420.
        float x = R(kPlateX) + plateSize.width / 2.0f - add->getContentSize().width / 2.0f;
        place(m_menu, add, engine::Vec2(0.5f, 0.5f), engine::Vec2(x, R(kBarHeight - kCentreLineFromTop)));
    }
    engine::MenuItemSprite* settings =
        frameButton("map/settings.png", [this](engine::Ref*) { onClickSettingsButton(); });
    place(m_menu, settings, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(width - R(kSettingsFromRight), R(kBarHeight - kCentreLineFromTop)));
    return true;
}

void HallTopNode::updateCoins() {
    if (m_coinsLabel) m_coinsLabel->setString(coinsText());
}

// The icon is anchored at the middle of its left edge, so half its width is added to reach the
// centre. The point is in the plate's space, hence the conversion through the parent. Before the
// icon exists the result is the zero vector.
engine::Vec2 HallTopNode::getCoinWorldPos() const {
    if (!m_coinIcon || !m_coinIcon->getParent()) return engine::Vec2::ZERO;
    engine::Vec2 centre = m_coinIcon->getPosition() + engine::Vec2(m_coinIcon->getContentSize().width / 2.0f, 0.0f);
    return m_coinIcon->getParent()->convertToWorldSpace(centre);
}

void HallTopNode::onClickAddButton() {
    SoundManager::playButtonEffect();
    if (addButtonCallback) addButtonCallback();
}

void HallTopNode::onClickSettingsButton() {
    SoundManager::playButtonEffect();
    if (settingsButtonCallback) settingsButtonCallback();
}
