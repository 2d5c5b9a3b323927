#pragma once
// The hall: the vertically paged level map with the marker on the newest unlocked level, the two
// bars and the hall's dialogs. After a win it plays the award, the unlock and the marker's walk;
// a tap on a point or on the start button opens that level on the game screen.
#include <string>

#include "app/records/IAPProductCfg.h"
#include "engine/base/Map.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLEvent.h"
#include "framework/ui/QLAlertBase.h"
#include "framework/ui/QLMapLayer.h"
#include "framework/ui/QLScrollMenu.h"
#include "hall/map/HallBottomNode.h"
#include "hall/map/HallTopNode.h"
#include "hall/map/MapPageItems.h"

class Level;
class MainTaskController;

// Z-orders inside the map's scrolled content.
constexpr int kMapZLevelGlow = 1;
constexpr int kMapZLevelMenu = 2;
constexpr int kMapZUnlockEffect = 4;
constexpr int kMapZGirl = 5;
constexpr int kMapZAwardEffect = 6;
constexpr int kMapZAwardNumber = 7;

class MainMapLayer : public engine::Layer {
public:
    // The tag of the one dialog the hall shows at a time.
    static constexpr int kAlertTag = 5000;

    static engine::Scene* scene();
    static MainMapLayer* create();
    MainMapLayer();
    ~MainMapLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    virtual void mapLayerWillShowPage(quillo2d::QLMapLayer* map, int page);
    virtual void mapLayerDidUnloadPage(quillo2d::QLMapLayer* map, int page);
    virtual void mapPageDidPressLevelItem(MapLevelItem* item);
    virtual void onLaunchPopup();
    virtual void onLaunchRunningTaskComplete();

    void updateCoins();

    void onClickAddButton();
    void onClickSettingsButton();
    void onClickStartButton();
    void onClickLock1Button();
    void onClickShopButton();
    void onClickAchievementButton();
    void onClickLock2Button();

    void mapAwardEffect(int level);
    void createAwardEffectNum(int level);
    void levelPointEffectUnlock();
    void levelPointEffectNormal();
    void playGirlAction();

    void showShopLayer();
    void showSettingsLayer();
    void showAchievementLayer();
    void showQuitLayer();
    void umengStartLevel(int level);
    void umengClickAddButton();
    void umengClickHallSettingsButton();
    void umengClickQuickStartButton();
    void umengClickShopButton();
    void umengClickAchievementButton();
    void umengClickLevelPointButton();

    // Launch tasks and purchase results.
    void showNoteLayer();
    void dealNoteAlertDidDismiss(quillo2d::QLAlertBase* alert);
    void showPurchaseSuccessLayer(IAPProductID productID, int quantity);
    void showPurchaseLayer(bool success, IAPProductID productID, int quantity);
    void playCollectAction();
    void playCollectActionEnd();
    void purchaseDidCompleted(quillo2d::QLEvent* event);
    void purchaseDidFailed(quillo2d::QLEvent* event);
    void purchaseDidDeferred(quillo2d::QLEvent* event);
    void purchaseSuccess(engine::Ref* sender);
    void purchaseFailed(engine::Ref* sender);
    void umengPay(IAPProductID productID, int quantity);
    void umengPurchaseSuccess();
    void umengPurchaseFailed();
    void umengPurchaseFailedReason(const std::string& reason);

    quillo2d::QLMapLayer* getMapLayer() const { return m_mapLayer; }
    quillo2d::QLScrollMenu* getLevelMenu() const { return m_levelMenu; }
    engine::Sprite* getGirl() const { return m_girl; }
    HallTopNode* getHallTopNode() const { return m_hallTopNode; }
    HallBottomNode* getHallBottomNode() const { return m_hallBottomNode; }
    MainTaskController* getTaskController() const { return m_taskController; }
    const engine::IntMap<MapPageItems*>& getPageItems() const { return m_pageItems; }
    // The point of a level whose page has been built, or null.
    MapLevelItem* getLevelItem(int level) const;
    bool isStarting() const { return m_isStarting; }
    bool isCollecting() const { return m_isCollecting; }
    // The open dialog tagged kAlertTag, or null.
    quillo2d::QLAlertBase* getAlert() const;
    // The map position of a level, or false when it has no page.
    bool levelMapPosition(int level, engine::Vec2* position) const;

protected:
    // Shows the dialog with the pop animation under the dialog tag.
    void showAlert(quillo2d::QLAlertBase* alert);
    void startLevel(int level, Level* record);

    quillo2d::QLMapLayer* m_mapLayer = nullptr;  // children: held by the tree
    quillo2d::QLScrollMenu* m_levelMenu = nullptr;
    engine::IntMap<MapPageItems*> m_pageItems;
    engine::Sprite* m_girl = nullptr;
    HallTopNode* m_hallTopNode = nullptr;
    HallBottomNode* m_hallBottomNode = nullptr;
    MainTaskController* m_taskController = nullptr; // owned
    bool m_isStarting = false;
    bool m_isCollecting = false;
};
