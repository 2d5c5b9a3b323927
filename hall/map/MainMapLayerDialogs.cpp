// The hall's dialogs that other parts of the hall build: the coin shop, the settings and the
// statistics.
#include "engine/base/Log.h"
#include "hall/map/MainMapLayer.h"

void MainMapLayer::showShopLayer() { engine::log("Warning: the coin shop is not part of this build yet"); }

void MainMapLayer::showSettingsLayer() { engine::log("Warning: the settings dialog is not part of this build yet"); }

void MainMapLayer::showAchievementLayer() {
    engine::log("Warning: the statistics dialog is not part of this build yet");
}
