#pragma once
// The tablet test and the tablet scales of cards and dialogs. Every getter reads the window at
// the call, so a change of the design size shows at once.
class DeviceUtil {
public:
    // A window under 670 design units high: a screen near 4:3.
    static bool isScaleForPad();
    static float getCardScaleForPad();
    static float getWinLayerScaleForPad();
    static float getAchievementLayerScaleForPad();
    static float getShopLayerScaleForPad();
    static float getPropLayerScaleForPad();
    // Particle effects are authored for the largest definition.
    static float getPaticalScale();
};
