/*
 * Fills the application shell's hooks with the platform's notifications, adverts, purchases and
 * remote configuration. Installing only stores the callbacks; the services start when the shell
 * calls them.
 */
#include "platform/PlatformServices.h"

#include "app/records/UserData.h"
#include "app/shell/AppShellHooks.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/UmengManager.h"
#include "platform/notifications/NotificationManager.h"
#include "platform/purchases/IAPManager.h"
#include "platform/remoteconfig/FirebaseConfig.h"

void PlatformServices::install() {
    AppShellHooks& hooks = AppShellHooks::shared();
    hooks.clearBadgeNumber = [] { NotificationManager::clearBadgeNumber(); };
    hooks.startAds = [] {
        // Initialisation comes first, before either kind of advert is prepared.
        AdManager::init();
        AdManager::prepareAdVideo();
        AdManager::prepareInterstitial();
    };
    hooks.startPurchases = [] {
        // The manager is fetched when the hook runs, not while installing.
        IAPManager* manager = IAPManager::sharedInstance();
        manager->init();
        manager->setSystemAlert(kIAPSystemAlertDefault);
        manager->updateAllPrices();
    };
    hooks.updateRemoteConfig = [] { FirebaseConfig::updateConfig(); };
    UserData::setUserLevelReporter(&UmengManager::setUserLevel);
}
