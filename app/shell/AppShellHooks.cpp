/*
 * Holds the one shared set of hooks, built with nothing filled on first use, and names the unset
 * ones by testing whether each std::function holds a target.
 */
#include "app/shell/AppShellHooks.h"

AppShellHooks& AppShellHooks::shared() {
    static AppShellHooks hooks;
    return hooks;
}

std::vector<std::string> AppShellHooks::missing() const {
    std::vector<std::string> names;
    if (!clearBadgeNumber) names.push_back("clear badge number");
    if (!startAds) names.push_back("ads");
    if (!startPurchases) names.push_back("purchases");
    if (!updateRemoteConfig) names.push_back("remote configuration");
    if (!hallScene) names.push_back("hall scene");
    if (!debugMenuScene) names.push_back("developer menu scene");
    return names;
}
