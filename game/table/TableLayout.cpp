#include "game/table/TableLayout.h"

#include "engine/scene/Director.h"
#include "framework/ui/QLResNumber.h"
#include "game/table/DeviceUtil.h"

namespace tablelayout {

float R(float v) { return quillo2d::QLResNumber::createFloatValue(v, quillo2d::kQLResolution1620x2880); }

float pick(float phone, float tablet) { return R(DeviceUtil::isScaleForPad() ? tablet : phone); }

float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

float winHeight() { return engine::Director::getInstance()->getWinSize().height; }

bool isLeftHand() { return false; }

int languageSetting() { return 1; }

void playDealEffect() {}

void playTurnEffect() {}

} // namespace tablelayout
