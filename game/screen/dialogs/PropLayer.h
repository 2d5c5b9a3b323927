/*
 * Declares a dialog that keeps one prop type for its whole life and passes through a fixed
 * sequence: create builds the nodes, onEnter starts listening for video events, and didShow
 * unlocks the rows and claims the video reward. After that, taps and video events drive it until
 * it is dismissed. The node pointers are kept so that later updates can change texts and
 * visibility in place instead of rebuilding the rows.
 */
#pragma once
// The prop purchase dialog for one prop type: three packs bought with coins and a fourth row
// that grants props for a rewarded video, at most five a local day per type. Short of coins it
// opens the coin shop inside itself; after a purchase or a reward it reports the type and closes.
#include <functional>
#include <string>

#include "app/records/PropData.h"
#include "engine/media/Label.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "framework/core/QLEvent.h"
#include "framework/ui/QLAlertBase.h"
#include "framework/ui/QLLabelSpriteFrame.h"

class PropLayer : public quillo2d::QLAlertBase {
public:
    // Tags the delayed call that turns the menus back on, so it can be cancelled.
    static constexpr int kTouchActionTag = 1000;
    static constexpr int kContentMenuTag = 10;
    static constexpr int kAlertTag = 5000;
    // The last row, and also the size of m_rowButtons; the loop in init runs up to it.
    static constexpr int kWatchRow = 4;

    // Called with the prop type once the props have been added and before the dialog is dismissed.
    // It may be left empty.
    std::function<void(PropType)> propCallback;

    static PropLayer* create(PropType type);
    ~PropLayer() override;
    virtual bool init(PropType type);

    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void didShow() override;
    // Ignores dt; it runs once a second, and only after the video allowance has been found used
    // up.
    virtual void timerHandler(float dt);

    std::string getTitleString() const;
    std::string getContentString() const;
    std::string getIconFrameNameString() const;
    float getIconDeltaX() const;
    float getIconScale() const;
    // Rows count from 1 here and in the other methods that take a row.
    int getItemNum(int row) const;
    int getItemPrice(int row) const;

    void onClickPropButton(int row);
    void onClickCloseButton();
    void closeAction();
    void updateCoins();
    void showShopLayer();
    void disableMenuForVideoAd();
    void enableMenuForVideoAd();
    void updateWatchMenuItem();
    void rewardWithAdVideoCompleted();
    void umengBuy(int row);
    void umengVideoBonus();

    void videoDidCache(quillo2d::QLEvent* event);
    void videoDidComplete(quillo2d::QLEvent* event);
    void videoDidShowFailed(quillo2d::QLEvent* event);
    void videoDidClose(quillo2d::QLEvent* event);

    PropType getPropType() const { return m_propType; }
    engine::Layer* getPanel() const { return m_panel; }
    engine::Menu* getItemMenu() const { return m_itemMenu; }
    engine::Node* getCoinsBar() const { return m_coinsBar; }
    engine::Label* getCoinsLabel() const { return m_coinsLabel; }
    engine::Sprite* getTitleRibbon() const { return m_titleRibbon; }
    engine::MenuItemSprite* getWatchItem() const { return m_watchItem; }
    // Null for a row outside 1 to 4.
    engine::MenuItemSprite* getRowButton(int row) const;
    quillo2d::QLLabelSpriteFrame* getNormalBadge() const { return m_normalBadge; }
    quillo2d::QLLabelSpriteFrame* getSelectedBadge() const { return m_selectedBadge; }
    engine::Sprite* getGreyVideoIcon() const { return m_greyVideoIcon; }
    engine::Label* getGreyWatchLabel() const { return m_greyWatchLabel; }
    engine::Sprite* getLoadingSpinner() const { return m_loadingSpinner; }
    engine::Label* getLoadingLabel() const { return m_loadingLabel; }

protected:
    using QLAlertBase::init;
    void initCoinsBar();
    void initPanel();
    void initTitle();
    void initCloseButton();
    void initIcon();
    void initDescription();
    void initRow(int row);
    engine::Node* createPackSprite(int row);
    engine::Node* createWatchSprite(quillo2d::QLLabelSpriteFrame*& badge);
    engine::Node* createWatchDisabledSprite();
    // Both menus off and no pending re-enable: the dialog is about to close for good.
    void closeForGood();

    PropType m_propType{};
    engine::Layer* m_panel = nullptr;          // children of the dialog
    engine::Menu* m_itemMenu = nullptr;
    // Hangs on m_container beside the panel, so the panel's scale does not affect it.
    engine::NineSliceSprite* m_coinsBar = nullptr;
    engine::Label* m_coinsLabel = nullptr;
    engine::Sprite* m_titleRibbon = nullptr;
    engine::MenuItemSprite* m_watchItem = nullptr;
    // Indexed by row - 1; the last entry is the same item as m_watchItem.
    engine::MenuItemSprite* m_rowButtons[kWatchRow] = {};
    // Either badge may be null if its label could not be created, so updates check each one first.
    quillo2d::QLLabelSpriteFrame* m_normalBadge = nullptr;
    quillo2d::QLLabelSpriteFrame* m_selectedBadge = nullptr;
    // These four nodes lie on the disabled face of the video button: the grey pair means no videos
    // are left, the loading pair that one is still awaited.
    engine::Sprite* m_greyVideoIcon = nullptr;
    engine::Label* m_greyWatchLabel = nullptr;
    engine::Sprite* m_loadingSpinner = nullptr;
    engine::Label* m_loadingLabel = nullptr;
};
