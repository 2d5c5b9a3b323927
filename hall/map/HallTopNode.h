#pragma once
// The hall's top bar: the coin balance with its add-coins button, and the settings button. It
// lays out and reports presses; the hall decides what they do and says when the balance changed.
#include <functional>

#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

class HallTopNode : public engine::Node {
public:
    std::function<void()> addButtonCallback;
    std::function<void()> settingsButtonCallback;

    static HallTopNode* create();
    bool init() override;

    void updateCoins();
    // The centre of the coin icon, where the purchase coins fly to.
    engine::Vec2 getCoinWorldPos() const;

    void onClickAddButton();
    void onClickSettingsButton();

    engine::Menu* getMenu() const { return m_menu; }
    engine::Sprite* getCoinIcon() const { return m_coinIcon; }
    engine::Label* getCoinsLabel() const { return m_coinsLabel; }

private:
    engine::Menu* m_menu = nullptr; // children of the bar: held by the tree
    engine::Sprite* m_coinIcon = nullptr;
    engine::Label* m_coinsLabel = nullptr;
};
