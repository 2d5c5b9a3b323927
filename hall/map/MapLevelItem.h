#pragma once
// One level point of the hall map: a button showing the level number, greyed and disabled above
// the newest unlocked level, with a badge once the level is passed. Its look is fixed when it is
// built, except for the timed award and unlock it plays right after a win.
#include <functional>

#include "app/records/Level.h"
#include "engine/media/Label.h"
#include "engine/scene/MenuItem.h"

// Seconds of the map award effect and of the level-point unlock effect.
constexpr float kTimeMapAwardEffect = 1.5f;
constexpr float kTimeLevelPointEffect = 1.5f;

class MapLevelItem : public engine::MenuItemSprite {
public:
    static MapLevelItem* create(int level, const engine::MenuItem::Callback& callback);
    ~MapLevelItem() override;
    virtual bool init(int level, const engine::MenuItem::Callback& callback);

    void createContent(int level);
    void createAward(int level);

    Level* getLevel() const { return m_level; }
    engine::Label* getNumberLabel() const { return m_numberLabel; }
    engine::Node* getAward() const { return m_award; }
    // Which shadow the number shows: true for the locked grey.
    bool hasLockedShadow() const { return m_lockedShadow; }

private:
    void createNumber(int level, bool locked);
    void setLockedShadow(bool locked);

    Level* m_level = nullptr;             // retained
    engine::Label* m_numberLabel = nullptr; // children: held by the tree
    engine::Node* m_award = nullptr;
    bool m_lockedShadow = false;
};
