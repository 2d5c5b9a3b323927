#pragma once
// The game screen's tool bar: settings and the four prop buttons in five equal slots, each
// under its localised title. Its size is the room the screen keeps below the card table.
#include <functional>

#include "engine/media/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "game/screen/GameBottomMenuItem.h"

class GameBottomNode : public engine::Node {
public:
    std::function<void()> settingsCallback;
    std::function<void()> magicCallback;
    std::function<void()> shuffleCallback;
    std::function<void()> hintCallback;
    std::function<void()> undoCallback;

    static GameBottomNode* create();
    bool init() override;

    void updateMagicButton();
    void updateShuffleButton();
    void updateHintButton();
    void updateUndoButton();
    void updateLanguage();
    engine::Size getSize() const;

    void onClickSettingsButton();
    void onClickMagicButton();
    void onClickShuffleButton();
    void onClickHintButton();
    void onClickUndoButton();

    engine::Menu* getMenu() const { return m_menu; }
    GameBottomMenuItem* getMagicButton() const { return m_magicButton; }
    GameBottomMenuItem* getShuffleButton() const { return m_shuffleButton; }
    GameBottomMenuItem* getHintButton() const { return m_hintButton; }
    GameBottomMenuItem* getUndoButton() const { return m_undoButton; }
    // Slot 0 settings, 1 magic, 2 shuffle, 3 hint, 4 undo.
    engine::Label* getTitle(int slot) const;

protected:
    virtual void initBG();
    void initSettingsButton();
    void createSettingsTitle();
    void createMagicTitle();
    void createShuffleTitle();
    void createHintTitle();
    void createUndoTitle();
    void createTitle(int slot, const char* key);
    void updateButton(GameBottomMenuItem*& button, int slot, const char* icon, int count,
                      void (GameBottomNode::*press)());
    float slotX(int slot) const;
    float bottomStrip() const;

    engine::Menu* m_menu = nullptr; // children of the bar
    engine::Label* m_titles[5] = {};
    GameBottomMenuItem* m_magicButton = nullptr;
    GameBottomMenuItem* m_shuffleButton = nullptr;
    GameBottomMenuItem* m_hintButton = nullptr;
    GameBottomMenuItem* m_undoButton = nullptr;
};
