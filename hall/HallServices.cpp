/*
 * Registers three factories, one for the hall scene and two for dialogs, so the layers below can
 * open them without knowing their classes. Nothing is built at install time; each factory runs
 * when its user asks.
 */
#include "hall/HallServices.h"

#include "app/shell/AppShellHooks.h"
#include "game/screen/GameScreenSeams.h"
#include "hall/dialogs/SettingsLayer.h"
#include "hall/dialogs/ShopLayer.h"
#include "hall/map/MainMapLayer.h"

void HallServices::install() {
    AppShellHooks::shared().hallScene = []() { return MainMapLayer::scene(); };
    GameScreenSeams::setShopFactory([](const std::function<void()>& coinsChanged) -> quillo2d::QLAlertBase* {
        ShopLayer* shop = ShopLayer::create();
        // The callback is attached only after creation. A failed create passes null on to the
        // caller.
        if (shop) shop->coinsChangedCallback = coinsChanged;
        return shop;
    });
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
