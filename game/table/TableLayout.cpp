/*
 * Turns reference measures into screen units and wraps the window, settings and sound calls the
 * table views use, keeping no state of its own.
 */
#include "game/table/TableLayout.h"

#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/scene/Director.h"
#include "framework/ui/QLResNumber.h"
#include "game/table/DeviceUtil.h"

namespace tablelayout {

float R(float v) { return quillo2d::QLResNumber::createFloatValue(v, quillo2d::kQLResolution1620x2880); }

float pick(float phone, float tablet) { return R(DeviceUtil::isScaleForPad() ? tablet : phone); }

float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

float winHeight() { return engine::Director::getInstance()->getWinSize().height; }

// Only mode 1 is left-handed; missing settings count as right-handed.
bool isLeftHand() {
    AppSettings* settings = DataManager::sharedAppSettings();
    return settings && settings->getLeftHandMode() == 1;
}

// Without settings the answer is kQLLanguageNone, so callers need no null check.
int languageSetting() {
    AppSettings* settings = DataManager::sharedAppSettings();
    return settings ? settings->getLanguageSetting() : quillo2d::kQLLanguageNone;
}

void playDealEffect() { SoundManager::playDealEffect(); }

void playTurnEffect() { SoundManager::playTurnEffect(); }

} // namespace tablelayout
