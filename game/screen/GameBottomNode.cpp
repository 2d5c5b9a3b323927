/*
 * Lays out the bar at the bottom of the game screen: a background, dividers, five menu buttons and
 * their titles, all placed by slot number. The prop buttons are created by their first update and
 * later updates only refresh the count, which is read from the current user's prop data. A press
 * plays the button sound and goes on to a callback that the owner sets, so the bar itself holds no
 * game logic. Everything is raised by the safe bottom edge of the device. The background must be
 * built first, because it also creates the menu that holds the buttons.
 */
#include "game/screen/GameBottomNode.h"

#include "app/records/DataManager.h"
#include "app/records/PropData.h"
#include "app/records/UserData.h"
#include "app/sound/SoundManager.h"
#include "engine/media/NineSliceSprite.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/ScreenKit.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/BottomNode/BottomNode.plist";
// Must agree with the length of m_titles and with the Slot values, since getTitle uses it as the
// bound of that array.
constexpr int kSlots = 5;
// The order is the order on screen from left to right; each value is also the index into m_titles.
enum Slot { kSlotSettings = 0, kSlotMagic, kSlotShuffle, kSlotHint, kSlotUndo };

PropData* props() { return DataManager::currentUser()->getPropData(); }
} // namespace

GameBottomNode* GameBottomNode::create() {
    return engine::createInitialized<GameBottomNode>([](GameBottomNode* node) { return node->init(); });
}

// initBG comes first because it sets m_menu. If the background sprite is missing the menu stays
// null, the buttons are skipped and only the titles appear, yet init still returns true.
bool GameBottomNode::init() {
    if (!engine::Node::init()) return false;
    initBG();
    initSettingsButton();
    updateMagicButton();
    updateShuffleButton();
    updateHintButton();
    updateUndoButton();
    createSettingsTitle();
    createMagicTitle();
    createShuffleTitle();
    createHintTitle();
    createUndoTitle();
    return true;
}

// A negative edge counts as 0, so the bar is never made lower than its artwork.
float GameBottomNode::bottomStrip() const {
    float edge = quillo2d::QLResolutionManager::getSafeBottomEdge();
    return edge > 0.0f ? edge : 0.0f;
}

// Gives the centre of a slot: in a window 1000 wide, slot 2 lies at 200 * 2.5 = 500.
float GameBottomNode::slotX(int slot) const {
    return winSize().width / static_cast<float>(kSlots) * (static_cast<float>(slot) + 0.5f);
}

void GameBottomNode::initBG() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("main/shadow_bottom.png");
    if (!bg) return;
    float strip = bottomStrip();
    engine::Size win = winSize();
    // The extra strip makes the background reach the screen's lower edge, while the buttons and
    // titles move up by the same amount.
    bg->setContentSize(engine::Size(win.width, bg->getContentSize().height + strip));
    place(this, bg, engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));
    // Starts at 1 to draw the inner borders only: for a width of 1000 they stand at 200, 400, 600
    // and 800.
    for (int i = 1; i < kSlots; ++i) {
        engine::NineSliceSprite* line = engine::NineSliceSprite::createWithSpriteFrameName("main/shadow_bottom_cut_line.png");
        if (!line) continue;
        if (strip > 0.0f) {
            engine::Size size = line->getContentSize();
            line->setContentSize(engine::Size(size.width, size.height + strip));
        }
        place(this, line, engine::Vec2(0.5f, 0.0f), engine::Vec2(win.width / kSlots * i, 0.0f));
    }
    m_menu = engine::Menu::create();
    m_menu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_menu->setPosition(engine::Vec2(0.0f, 0.0f));
    // This size includes the strip and is what getSize reports to the screen.
    m_menu->setContentSize(bg->getContentSize());
    addChild(m_menu);
}

void GameBottomNode::initSettingsButton() {
    if (!m_menu) return;
    // The settings button shows neither badge nor plus sign: it is never updated.
    GameBottomMenuItem* settings =
        GameBottomMenuItem::create("main/icon_settings.png", 0, [this](engine::Ref*) { onClickSettingsButton(); });
    place(m_menu, settings, engine::Vec2(0.5f, 0.5f), engine::Vec2(slotX(kSlotSettings), R(158) + bottomStrip()));
}

// button refers to the caller's member, so the first call creates the item and stores it there,
// and later calls only pass the new count. If creation fails the member stays null and the next
// call tries again.
void GameBottomNode::updateButton(GameBottomMenuItem*& button, int slot, const char* icon, int count,
                                  void (GameBottomNode::*press)()) {
    if (!button) {
        if (!m_menu) return;
        button = GameBottomMenuItem::create(icon, count, [this, press](engine::Ref*) { (this->*press)(); });
        if (!button) return;
        place(m_menu, button, engine::Vec2(0.5f, 0.5f), engine::Vec2(slotX(slot), R(158) + bottomStrip()));
    }
    button->updateButton(count);
}

// Like its three siblings, reads the count anew on each call, so it has to be called after the
// stored count changes.
void GameBottomNode::updateMagicButton() {
    updateButton(m_magicButton, kSlotMagic, "main/icon_magic.png", props()->getMagicCount(),
                 &GameBottomNode::onClickMagicButton);
}

void GameBottomNode::updateShuffleButton() {
    updateButton(m_shuffleButton, kSlotShuffle, "main/icon_shuffle.png", props()->getShuffleCount(),
                 &GameBottomNode::onClickShuffleButton);
}

void GameBottomNode::updateHintButton() {
    updateButton(m_hintButton, kSlotHint, "main/icon_hint.png", props()->getHintCount(),
                 &GameBottomNode::onClickHintButton);
}

void GameBottomNode::updateUndoButton() {
    updateButton(m_undoButton, kSlotUndo, "main/icon_undo.png", props()->getUndoCount(),
                 &GameBottomNode::onClickUndoButton);
}

// The old label is removed before its pointer is replaced; otherwise it would stay on screen under
// the new one.
void GameBottomNode::createTitle(int slot, const char* key) {
    if (m_titles[slot]) m_titles[slot]->removeFromParent();
    m_titles[slot] = static_cast<engine::Label*>(place(this, label(localized(key, kTable), languageFont(), 48),
                                                       engine::Vec2(0.5f, 0.5f),
                                                       engine::Vec2(slotX(slot), R(48) + bottomStrip())));
}

void GameBottomNode::createSettingsTitle() { createTitle(kSlotSettings, "Settings"); }
void GameBottomNode::createMagicTitle() { createTitle(kSlotMagic, "Magic"); }
void GameBottomNode::createShuffleTitle() { createTitle(kSlotShuffle, "Shuffle"); }
void GameBottomNode::createHintTitle() { createTitle(kSlotHint, "Hint"); }
void GameBottomNode::createUndoTitle() { createTitle(kSlotUndo, "Undo"); }

// The text is looked up when a title is created, so a language change means building the titles
// again.
void GameBottomNode::updateLanguage() {
    createSettingsTitle();
    createMagicTitle();
    createShuffleTitle();
    createHintTitle();
    createUndoTitle();
}

// A slot outside 0 to 4 gives null instead of reading past the array.
engine::Label* GameBottomNode::getTitle(int slot) const {
    return slot >= 0 && slot < kSlots ? m_titles[slot] : nullptr;
}

// Without a menu the size is zero, so the bar then claims no room.
engine::Size GameBottomNode::getSize() const { return m_menu ? m_menu->getContentSize() : engine::Size(); }

// The sound plays even when no callback is set; the same holds for the other four handlers.
void GameBottomNode::onClickSettingsButton() {
    SoundManager::playButtonEffect();
    if (settingsCallback) settingsCallback();
}

void GameBottomNode::onClickMagicButton() {
    SoundManager::playButtonEffect();
    if (magicCallback) magicCallback();
}

void GameBottomNode::onClickShuffleButton() {
    SoundManager::playButtonEffect();
    if (shuffleCallback) shuffleCallback();
}

void GameBottomNode::onClickHintButton() {
    SoundManager::playButtonEffect();
    if (hintCallback) hintCallback();
}

void GameBottomNode::onClickUndoButton() {
    SoundManager::playButtonEffect();
    if (undoCallback) undoCallback();
}
