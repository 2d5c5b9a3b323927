// The hall's dialogs that other parts of the hall build: the coin shop, the settings and the
// statistics.
#include "hall/dialogs/AchievementLayer.h"
#include "hall/dialogs/SettingsLayer.h"
#include "hall/dialogs/ShopLayer.h"
#include "hall/map/MainMapLayer.h"

void MainMapLayer::showShopLayer() {
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return;
    shop->setAnimation(quillo2d::QLAlertBase::Pop);
    shop->coinsChangedCallback = [this]() { updateCoins(); };
    showAlert(shop);
}

void MainMapLayer::showSettingsLayer() {
    SettingsLayer* settings = SettingsLayer::create(kSettingsLayerFromHall);
    if (!settings) return;
    // The dialog leaves the way it came.
    settings->setAnimation(quillo2d::QLAlertBase::Pop);
    showAlert(settings);
}

void MainMapLayer::showAchievementLayer() {
    AchievementLayer* statistics = AchievementLayer::create();
    if (!statistics) return;
    statistics->setAnimation(quillo2d::QLAlertBase::Pop);
    showAlert(statistics);
}
