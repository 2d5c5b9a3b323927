/*
 * Declares one dialog class that reacts to menu presses, to key and touch input, and to video and
 * purchase results that reach it as QLEvent pointers. The nodes on display are kept as raw
 * pointers that start out null and are handed out by plain getters, so a caller has to allow for
 * null until the matching part has been built. Coin changes can be passed to the owner through a
 * public callback, which keeps the dialog free of any reference to the screen that opened it.
 */
#pragma once
// The coin shop, opened from the hall's bars and from the game screen's prop dialog: the coin
// packs bought through the store, the remove-ads banner, and two free rewarded videos a day with
// a count-down to the next local midnight. Coins credited here fly to the shop's counter.
#include <functional>
#include <string>

#include "app/records/IAPProductCfg.h"
#include "engine/base/Vector.h"
#include "engine/media/Label.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "framework/core/QLEvent.h"
#include "framework/ui/QLAlertBase.h"
#include "framework/ui/QLLabelSpriteFrame.h"

// Both types appear here as pointer parameters, so naming them is enough and their headers can
// stay out of this one.
class IAPProduct;
class IAPTransaction;

// Being a QLAlertBase, it can be handed to MainMapLayer::showAlert, which sets its animation,
// shows it and tags it so that key releases can be routed to it.
class ShopLayer : public quillo2d::QLAlertBase {
public:
    static constexpr int kAlertTag = 5000;
    static constexpr int kTouchActionTag = 1000;
    static constexpr int kContentMenuTag = 10;

    // Empty until the owner sets it, and calling an empty std::function is an error, so test it
    // before each call.
    std::function<void()> coinsChangedCallback;

    static ShopLayer* create();
    ~ShopLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void didShow() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The 1 s count-down tick while both of the day's videos are used.
    virtual void timerHandler(float dt);

    void onClickItemButton(int id);
    void onClickWatchButton();
    void onClickCloseButton();
    void closeAction();

    // These seven handlers share one signature, so they can all be registered as event listeners
    // in the same way.
    void videoDidCache(quillo2d::QLEvent* event);
    void videoDidComplete(quillo2d::QLEvent* event);
    void videoDidShowFailed(quillo2d::QLEvent* event);
    void videoDidClose(quillo2d::QLEvent* event);
    void purchaseDidCompleted(quillo2d::QLEvent* event);
    void purchaseDidFailed(quillo2d::QLEvent* event);
    void purchaseDidDeferred(quillo2d::QLEvent* event);

    void updateWatchMenuItem();
    void rewardWithAdVideoCompleted();
    void purchaseSuccess(IAPTransaction* transaction);
    void purchaseFailed(IAPProduct* product);
    void disableMenuForVideoAd();
    void enableMenuForVideoAd();
    void updateRemoveADS();
    void playCollectAction();
    void updateCoins();
    void onClickAwardAcceptButton();

    void showAwardLayer(int coins);
    void showPurchaseLayer(bool success, IAPProductID id, int quantity);
    std::string getCoolTimeContent() const;
    void umengVideoBonus(int coins);
    void umengClickVideoButton();
    void umengClickItem(int id);
    void umengPurchaseBegin();
    void umengPurchaseSuccess();
    void umengPurchaseFailed();
    void umengPurchaseFailedReason(const std::string& reason);
    void umengPay(IAPProductID id, int quantity);

    engine::Layer* getContentLayer() const { return m_contentLayer; }
    engine::Menu* getContentMenu() const { return m_contentMenu; }
    engine::MenuItemSprite* getWatchMenuItem() const { return m_watchMenuItem; }
    quillo2d::QLLabelSpriteFrame* getWatchCountNormal() const { return m_watchCountNormal; }
    quillo2d::QLLabelSpriteFrame* getWatchCountSelected() const { return m_watchCountSelected; }
    engine::Sprite* getLoadingIcon() const { return m_loadingIcon; }
    engine::Label* getLoadingLabel() const { return m_loadingLabel; }
    engine::Label* getCoolTimeLabel() const { return m_coolTimeLabel; }
    engine::NineSliceSprite* getCoinsBG() const { return m_coinsBG; }
    engine::Sprite* getCoinsIcon() const { return m_coinsIcon; }
    engine::Label* getCoinsLabel() const { return m_coinsLabel; }
    engine::Sprite* getTitle() const { return m_title; }
    engine::Sprite* getAdsBG() const { return m_adsBG; }
    engine::NineSliceSprite* getVideoBG() const { return m_videoBG; }
    // Returns a reference into the layer, not a copy, so it must not be kept beyond the layer's
    // life or across a change to the list.
    const engine::Vector<engine::Node*>& getItemNodes() const { return m_itemNodes; }
    bool isTimerRunning();

private:
    void initTopCoins();
    void initTitle();
    void initCloseButton();
    void initContentLayer();
    void initADS();
    void initVideo();
    void initItem(int id);
    engine::Node* createItemButtonSprite(int id);
    engine::Node* createWatchButtonSpriteNormal(int count);
    engine::Node* createWatchButtonSpriteSelected(int count);
    engine::Node* createWatchButtonSpriteDisable();
    // The digits parameter is a reference to a pointer, so the builder can hand back the label it
    // made; its type fits both watch count members.
    engine::Node* createWatchButtonSprite(int count, quillo2d::QLLabelSpriteFrame*& digits);
    // The dialog refuses a result while another dialog is on it or it is coming or going.
    bool canShowResult(IAPProductCfg* cfg);
    // The step comes in by reference and may be a temporary, so running it later needs a stored
    // copy. Whatever it captures must still be alive by then.
    void after(float delay, const std::function<void()>& step, int tag = -1);
    float safeTop() const;

    engine::Layer* m_contentLayer = nullptr; // every node here is held by the tree
    engine::Menu* m_contentMenu = nullptr;
    engine::MenuItemSprite* m_watchMenuItem = nullptr;
    // A node can have one parent, so the normal and selected faces of the button each need their
    // own digits. A new count has to reach both labels, or the number would change while the
    // button is held.
    quillo2d::QLLabelSpriteFrame* m_watchCountNormal = nullptr;
    quillo2d::QLLabelSpriteFrame* m_watchCountSelected = nullptr;
    engine::Sprite* m_loadingIcon = nullptr;
    engine::Label* m_loadingLabel = nullptr;
    engine::Label* m_coolTimeLabel = nullptr;
    engine::NineSliceSprite* m_coinsBG = nullptr;
    engine::Sprite* m_coinsIcon = nullptr;
    engine::Label* m_coinsLabel = nullptr;
    engine::Sprite* m_title = nullptr;
    engine::Sprite* m_adsBG = nullptr;
    engine::NineSliceSprite* m_videoBG = nullptr;
    engine::Vector<engine::Node*> m_itemNodes; // retained
    bool m_isADSRemoved = false;
};
