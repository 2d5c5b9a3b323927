#pragma once
// The host's banner. No screen shows it in this build; its height is kept in design units for
// a layout that would leave room for it. Render thread only.

class AdBanner {
public:
    // Skipped once a purchase removed ads.
    static void showBanner();
    static void dismissBanner();
    static bool isBannerDisplaying();
    // The last reported height while the host says a banner is displaying, else 0.
    static float getAdHeight();
    static void setAdHeightInternal(float height) { m_adHeight = height; }

private:
    static float m_adHeight;
};
