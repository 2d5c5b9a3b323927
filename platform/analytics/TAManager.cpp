/*
 * Passes each report from the facade to the Android class, whose bodies are empty, so a report
 * ends here without reaching the host. Callers can report unconditionally.
 */
#include "platform/analytics/TAManager.h"

void TAManager::appLaunch(bool firstLaunch, quillo2d::QLLanguageType language, int unlockedLevel, int coins) {
    TAManager_Android::appLaunch(firstLaunch, language, unlockedLevel, coins);
}
void TAManager::pay(TAEventPay* event) { TAManager_Android::pay(event); }
void TAManager::levelStart(TAEventLevel* event) { TAManager_Android::levelStart(event); }
void TAManager::levelEnd(TAEventLevel* event, int score, int time) { TAManager_Android::levelEnd(event, score, time); }
void TAManager::videoAdCompleted(TAEventVideoAd* event) { TAManager_Android::videoAdCompleted(event); }
void TAManager::coinsChanged(TAEventCoins* event) { TAManager_Android::coinsChanged(event); }

// The parameters are unnamed because nothing reads them. The event pointers below are neither
// dereferenced nor retained, so a null event has no effect.
void TAManager_Android::appLaunch(bool, quillo2d::QLLanguageType, int, int) {}
void TAManager_Android::pay(TAEventPay*) {}
void TAManager_Android::levelStart(TAEventLevel*) {}
void TAManager_Android::levelEnd(TAEventLevel*, int, int) {}
void TAManager_Android::videoAdCompleted(TAEventVideoAd*) {}
void TAManager_Android::coinsChanged(TAEventCoins*) {}
