#pragma once
// One prop button of the bottom bar: the icon with a red count badge while the player owns the
// prop, and a plus sign when the count is 0.
#include <string>

#include "engine/media/Sprite.h"
#include "engine/scene/MenuItem.h"
#include "framework/ui/QLLabelSpriteFrame.h"

class GameBottomMenuItem : public engine::MenuItemSprite {
public:
    static GameBottomMenuItem* create(const std::string& name, int count, const Callback& callback);
    virtual bool init(const std::string& name, int count, const Callback& callback);
    // Builds the images again on an item already initialised.
    void initButton(const std::string& name, int count, const Callback& callback);
    void updateButton(int count);

    engine::Sprite* getNormalBadge() const { return m_normalBadge; }
    engine::Sprite* getSelectedBadge() const { return m_selectedBadge; }
    quillo2d::QLLabelSpriteFrame* getNormalCountLabel() const { return m_normalLabel; }
    quillo2d::QLLabelSpriteFrame* getSelectedCountLabel() const { return m_selectedLabel; }
    engine::Sprite* getNormalPlus() const { return m_normalPlus; }
    engine::Sprite* getSelectedPlus() const { return m_selectedPlus; }

protected:
    using engine::MenuItemSprite::init;
    engine::Node* createButtonSpriteNormal(const std::string& name, int count);
    engine::Node* createButtonSpriteSelected(const std::string& name, int count);
    engine::Node* createButtonSprite(const std::string& name, int count, engine::Sprite*& badge,
                                     quillo2d::QLLabelSpriteFrame*& countLabel, engine::Sprite*& plus);

    // Parts of the images, which the item holds as children.
    engine::Sprite* m_normalBadge = nullptr;
    engine::Sprite* m_selectedBadge = nullptr;
    quillo2d::QLLabelSpriteFrame* m_normalLabel = nullptr;
    quillo2d::QLLabelSpriteFrame* m_selectedLabel = nullptr;
    engine::Sprite* m_normalPlus = nullptr;
    engine::Sprite* m_selectedPlus = nullptr;
};
