#pragma once
// The hall's bottom bar: the big start button in the middle of four small ones (locked, shop,
// statistics, locked). It lays out and reports presses; the hall decides what they do.
#include <functional>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

class HallBottomNode : public engine::Node {
public:
    std::function<void()> startButtonCallback;
    std::function<void()> lock1ButtonCallback;
    std::function<void()> shopButtonCallback;
    std::function<void()> achievementButtonCallback;
    std::function<void()> lock2ButtonCallback;

    static HallBottomNode* create();
    bool init() override;

    void onClickStartButton();
    void onClickLock1Button();
    void onClickShopButton();
    void onClickAchievementButton();
    void onClickLock2Button();

    void initStartButton(const std::string& image, const engine::MenuItem::Callback& callback);
    // Slots 1 to 4, left to right; the start button stands between slots 2 and 3.
    engine::MenuItemSprite* initSmallButton(int slot, const std::string& image,
                                            const engine::MenuItem::Callback& callback);
    engine::Node* createSmallButtonSprite(const std::string& image);

    engine::Menu* getMenu() const { return m_menu; }
    engine::MenuItemSprite* getStartButton() const { return m_startButton; }
    engine::MenuItemSprite* getSmallButton(int slot) const;

private:
    engine::Menu* m_menu = nullptr; // children of the bar: held by the tree
    engine::MenuItemSprite* m_startButton = nullptr;
    engine::MenuItemSprite* m_smallButtons[4] = {nullptr, nullptr, nullptr, nullptr};
};
