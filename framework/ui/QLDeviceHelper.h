#pragma once
// The device facade: platform, market and device ids, the traditional-Chinese check, the cutout
// check and the safe-area rectangle. The platform work is done by QLDeviceHelper_Android.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace quillo2d {

class QLDeviceHelper {
public:
    static int getPlatform();
    static int getMarket();
    static int getDevice();
    static std::string getMarketName();
    static bool isIOSSystemVersionEqualOrNewer(const std::string& version);
    static bool isChineseTraditionalSystem();
    static bool isAndroidCutoutEnabled();
    // The safe area in design units; the visible rectangle when the device reports no cutout.
    static engine::Rect getAnroidSafeAreaRect();
};

class QLDeviceHelper_Android {
public:
    static bool isChineseTraditionalSystem();
    static bool isAndroidCutoutEnabled();
    static engine::Rect getAnroidSafeAreaRect();
    // Asked of the Java side once per process and kept: bottom, left, right, top in frame pixels.
    // Empty when the call gave fewer than four values.
    static const std::vector<int>& getSafeInsets();
};

} // namespace quillo2d
