/*
 * Builds a menu button from two images, normal and selected, which one routine assembles from an
 * icon, a count badge and a plus sign. The item keeps pointers to the parts of both images, so a
 * new count changes visibility and text without building anything again. Badge and plus start
 * hidden, and updateButton must run before either one shows. Each change is made to both images,
 * so that pressing the button does not show another state.
 */
#include "game/screen/GameBottomMenuItem.h"

#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
// Matches the number of equal slots in the bottom bar. It is a float because it divides the window
// width.
constexpr float kSlots = 5.0f;
// Design units: the digits overlap by the same amount on every screen.
const engine::Vec2 kCharacterOffset(-3.0f, 0.0f);
} // namespace

GameBottomMenuItem* GameBottomMenuItem::create(const std::string& name, int count, const Callback& callback) {
    return engine::createInitialized<GameBottomMenuItem>(
        [&](GameBottomMenuItem* item) { return item->init(name, count, callback); });
}

bool GameBottomMenuItem::init(const std::string& name, int count, const Callback& callback) {
    engine::Node* normal = createButtonSpriteNormal(name, count);
    engine::Node* selected = createButtonSpriteSelected(name, count);
    // The normal image has to exist first, since its size is what the selected one is centred in.
    centreShrunk(selected, normal->getContentSize());
    return initWithNormalImage(normal, selected, nullptr, callback);
}

// Building the sprites overwrites the six part pointers, so they follow the new images. Badge and
// plus are hidden again afterwards until updateButton is called.
void GameBottomMenuItem::initButton(const std::string& name, int count, const Callback& callback) {
    engine::Node* normal = createButtonSpriteNormal(name, count);
    engine::Node* selected = createButtonSpriteSelected(name, count);
    centreShrunk(selected, normal->getContentSize());
    setNormalImage(normal);
    setSelectedImage(selected);
    setCallback(callback);
}

engine::Node* GameBottomMenuItem::createButtonSpriteNormal(const std::string& name, int count) {
    return createButtonSprite(name, count, m_normalBadge, m_normalLabel, m_normalPlus);
}

engine::Node* GameBottomMenuItem::createButtonSpriteSelected(const std::string& name, int count) {
    return createButtonSprite(name, count, m_selectedBadge, m_selectedLabel, m_selectedPlus);
}

// The three reference parameters are outputs: the caller passes either the normal or the selected
// set of members, and this routine fills it.
engine::Node* GameBottomMenuItem::createButtonSprite(const std::string& name, int count, engine::Sprite*& badge,
                                                     quillo2d::QLLabelSpriteFrame*& countLabel,
                                                     engine::Sprite*& plus) {
    engine::Sprite* sprite = engine::Sprite::create();
    // The holder is one slot wide less a small margin: in a window 1000 wide that is 200 - R(10).
    // The icon is centred in it at its own size.
    sprite->setContentSize(engine::Size(winSize().width / kSlots - R(10), R(200)));
    engine::Size size = sprite->getContentSize();
    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName(name);
    place(sprite, icon, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    engine::Size iconSize = icon->getContentSize();
    // Given in the icon's coordinates, as badge and plus are its children. Both use the same
    // point, because updateButton shows one or the other.
    engine::Vec2 badgeAt(iconSize.width / 2.0f + R(75), iconSize.height - R(20));

    badge = SpriteUtil::createWithSpriteFrameName("common/icon_red.png");
    place(icon, badge, engine::Vec2(0.5f, 0.5f), badgeAt);
    engine::Size badgeSize = badge->getContentSize();
    countLabel = quillo2d::QLLabelSpriteFrame::create(std::to_string(count), "common/icon_red_");
    // Without a label the member stays null, and updateButton then leaves the whole button as it
    // is.
    if (countLabel) {
        countLabel->setCharacterOffset(kCharacterOffset);
        place(badge, countLabel, engine::Vec2(0.5f, 0.5f),
              engine::Vec2(badgeSize.width / 2.0f, badgeSize.height / 2.0f + R(2)));
    }
    plus = SpriteUtil::createWithSpriteFrameName("main/icon_plus.png");
    place(icon, plus, engine::Vec2(0.5f, 0.5f), badgeAt);
    badge->setVisible(false);
    plus->setVisible(false);
    return sprite;
}

// A count of 1 or more shows the badge, while 0 or less shows the plus. The label text is set in
// both cases, even while its badge is hidden. Nothing happens unless all six parts exist.
void GameBottomMenuItem::updateButton(int count) {
    if (!m_normalBadge || !m_selectedBadge || !m_normalLabel || !m_selectedLabel || !m_normalPlus || !m_selectedPlus)
        return;
    bool owned = count >= 1;
    m_normalBadge->setVisible(owned);
    m_selectedBadge->setVisible(owned);
    m_normalPlus->setVisible(!owned);
    m_selectedPlus->setVisible(!owned);
    m_normalLabel->setString(std::to_string(count));
    m_selectedLabel->setString(std::to_string(count));
}
