// The hall's dialogs that other parts of the hall build: the coin shop, the settings and the
// statistics.
#include "engine/base/Log.h"
#include "hall/dialogs/AchievementLayer.h"
#include "hall/dialogs/SettingsLayer.h"
#include "hall/map/MainMapLayer.h"

void MainMapLayer::showShopLayer() { engine::log("Warning: the coin shop is not part of this build yet"); }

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
