#pragma once
// The host's banner reports: its height becomes design units, display and dismissal become events.

inline constexpr char kAdBannerCallbackEventWillDisplay[] = "kAdBannerCallbackEventWillDisplay";
inline constexpr char kAdBannerCallbackEventWillDismiss[] = "kAdBannerCallbackEventWillDismiss";

class AdBannerCallback {
public:
    // Height in screen pixels; nothing without a GL view.
    static void adBannerDidGetHeight(float pixels);
    static void adBannerWillDisplay();
    static void adBannerWillDismiss();
};
