#pragma once
// The statistics dialog the hall opens from its bottom bar: the player's records as they stood
// when it was built, and the number of levels passed.
#include <string>

#include "engine/media/Sprite.h"
#include "framework/ui/QLAlertBase.h"

class AchievementLayer : public quillo2d::QLAlertBase {
public:
    static AchievementLayer* create();
    ~AchievementLayer() override;
    bool init() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    float alertContainerScale() override;
    engine::Vec2 alertOffset() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickCloseButton();
    void closeAction();

    // The texts the rows show, from the stored whole numbers.
    static std::string winShareText(int wins, int losses);
    static std::string bestTimeText(int seconds);
    static std::string totalTimeText(int seconds);
    // The unlocked level less one, or every level once the last one is won.
    static int passedLevels();

    engine::Sprite* getTitleSprite() const { return m_titleSprite; }
    engine::Sprite* getTitleIconSprite() const { return m_titleIconSprite; }

private:
    void initTitle();
    void initCloseButton();
    void initContentBG();
    void initContent(float top, const std::string& key, const std::string& value);
    void initLevels();

    engine::Sprite* m_titleSprite = nullptr; // children of the container
    engine::Sprite* m_titleIconSprite = nullptr;
};
