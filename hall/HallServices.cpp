#include "hall/HallServices.h"

#include "app/shell/AppShellHooks.h"
#include "game/screen/GameScreenSeams.h"
#include "hall/dialogs/SettingsLayer.h"
#include "hall/map/MainMapLayer.h"

void HallServices::install() {
    AppShellHooks::shared().hallScene = []() { return MainMapLayer::scene(); };
    GameScreenSeams::setSettingsFactory(
        [](const std::function<void()>& leftHandChanged, const std::function<void()>& languageChanged)
            -> quillo2d::QLAlertBase* {
            SettingsLayer* settings = SettingsLayer::create(kSettingsLayerFromGame);
            if (!settings) return nullptr;
            settings->leftHandChangedCallback = leftHandChanged;
            settings->languageChangedCallback = languageChanged;
            return settings;
        });
}
