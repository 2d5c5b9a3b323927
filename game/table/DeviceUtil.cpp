/*
 * Decides from the window height whether the tablet layout applies and gives the matching scale
 * for cards, dialogs and particles.
 */
#include "game/table/DeviceUtil.h"

#include "framework/ui/QLResolutionManager.h"
#include "game/table/TableLayout.h"

namespace {
constexpr float kPadHeightLimit = 670.0f;
constexpr float kPhoneScale = 1.0f;
} // namespace

// A height of exactly 670 still counts as a phone.
bool DeviceUtil::isScaleForPad() { return tablelayout::winHeight() < kPadHeightLimit; }

float DeviceUtil::getCardScaleForPad() { return isScaleForPad() ? 0.8f : kPhoneScale; }

float DeviceUtil::getWinLayerScaleForPad() { return isScaleForPad() ? 0.78f : kPhoneScale; }

float DeviceUtil::getAchievementLayerScaleForPad() { return isScaleForPad() ? 0.78f : kPhoneScale; }

float DeviceUtil::getShopLayerScaleForPad() { return isScaleForPad() ? 0.9f : kPhoneScale; }

float DeviceUtil::getPropLayerScaleForPad() { return isScaleForPad() ? 0.85f : kPhoneScale; }

// Follows the resolution definition, not the tablet test; a definition other than 1 to 3 gets 0.5.
float DeviceUtil::getPaticalScale() {
    switch (quillo2d::QLResolutionManager::sharedInstance()->getDefinition()) {
    case 1:
        return 0.15f;
    case 2:
        return 0.225f;
    case 3:
        return 0.35f;
    default:
        return 0.5f;
    }
}
