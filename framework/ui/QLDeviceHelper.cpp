/*
 * Answers questions about the device, partly with fixed Android values and partly through JNI
 * calls to one Java class. The safe area combines three sources: the cutout check and insets from
 * Java, and the view geometry from enginebridge. The insets are in frame pixels, so they are
 * reduced to the part that reaches into the viewport and then divided by the view scale.
 */
#include "framework/ui/QLDeviceHelper.h"

#include <algorithm>
#include <mutex>

#include "engine/jni/JniHelper.h"
#include "framework/ui/QLEngineBridge.h"

namespace quillo2d {

namespace {
const char* const kDeviceHelperClass = "Quillo2D/Utility/QLDeviceHelper";
constexpr int kPlatformAndroid = 100;
constexpr int kMarketGooglePlay = 100;
constexpr int kDeviceAndroid = 100;
constexpr size_t kSafeInsetCount = 4;
// Positions in the array the Java method returns; a change of order there has to be made here too.
enum SafeInset { kInsetBottom = 0, kInsetLeft = 1, kInsetRight = 2, kInsetTop = 3 };
} // namespace

int QLDeviceHelper::getPlatform() { return kPlatformAndroid; }
int QLDeviceHelper::getMarket() { return kMarketGooglePlay; }
int QLDeviceHelper::getDevice() { return kDeviceAndroid; }
std::string QLDeviceHelper::getMarketName() { return "GooglePlay"; }
bool QLDeviceHelper::isIOSSystemVersionEqualOrNewer(const std::string&) { return false; }
bool QLDeviceHelper::isChineseTraditionalSystem() { return QLDeviceHelper_Android::isChineseTraditionalSystem(); }
bool QLDeviceHelper::isAndroidCutoutEnabled() { return QLDeviceHelper_Android::isAndroidCutoutEnabled(); }
engine::Rect QLDeviceHelper::getAnroidSafeAreaRect() { return QLDeviceHelper_Android::getAnroidSafeAreaRect(); }

bool QLDeviceHelper_Android::isChineseTraditionalSystem() {
    return engine::JniHelper::callStaticBooleanMethod(kDeviceHelperClass, "isChineseTraditionalSystem", "()Z");
}

bool QLDeviceHelper_Android::isAndroidCutoutEnabled() {
    return engine::JniHelper::callStaticBooleanMethod(kDeviceHelperClass, "isAndroidCutoutEnabled", "()Z");
}

const std::vector<int>& QLDeviceHelper_Android::getSafeInsets() {
    static std::vector<int> insets;
    static std::once_flag once;
    // call_once makes concurrent first callers wait for a single JNI call. An answer that is too
    // short leaves the list empty for the rest of the process, as the call isn't repeated.
    std::call_once(once, [] {
        std::vector<int> answer = engine::JniHelper::callStaticIntArrayMethod(kDeviceHelperClass, "getSafeInsets", "()[I");
        // Fewer than four values index past the array: count them as no answer.
        if (answer.size() >= kSafeInsetCount) insets = answer;
    });
    return insets;
}

engine::Rect QLDeviceHelper_Android::getAnroidSafeAreaRect() {
    if (!enginebridge::hasView()) return engine::Rect::ZERO;
    engine::Rect visible = enginebridge::visibleRect();
    if (!isAndroidCutoutEnabled()) return visible;
    const std::vector<int>& inset = getSafeInsets();
    // Guards the indexing below, since an unusable answer is kept as an empty list.
    if (inset.empty()) return visible;
    engine::Rect viewport = enginebridge::viewportRect();
    engine::Size frame = enginebridge::frameSize();
    float sx = enginebridge::scaleX();
    float sy = enginebridge::scaleY();
    // Both scales are divisors below.
    if (sx <= 0.0f || sy <= 0.0f) return visible;
    float x = viewport.origin.x, y = viewport.origin.y, w = viewport.size.width, h = viewport.size.height;
    // The margin outside the viewport absorbs part of the inset: with x = 40, an inset of 90 and a
    // scale of 2, the left edge moves by (90 - 40) / 2 = 25. An inset of 30 would give -10 and is
    // clamped to 0.
    float left = std::max(inset[kInsetLeft] - x, 0.0f) / sx;
    float bottom = std::max(inset[kInsetBottom] - y, 0.0f) / sy;
    // frame.width - x - w is the margin on the right. For a frame 1080 wide, x = 40 and w = 1000
    // it is 40, so an inset of 90 again leaves 50 pixels.
    float right = std::max(w - (frame.width - x) + inset[kInsetRight], 0.0f) / sx;
    float top = std::max(h - (frame.height - y) + inset[kInsetTop], 0.0f) / sy;
    return engine::Rect(left, bottom, visible.size.width - left - right, visible.size.height - top - bottom);
}

} // namespace quillo2d
