package Ads;

import Quillo2D.Host.HostScript;

/** Stand-in for the host's banner: recorded calls, scripted display state. */
public final class AdBanner {
    private AdBanner() {}

    public static void staticShowBanner() { HostScript.call("AdBanner", "staticShowBanner"); }

    public static void staticDismissBanner() { HostScript.call("AdBanner", "staticDismissBanner"); }

    public static boolean staticIsBannerDisplaying() { return HostScript.call("AdBanner", "staticIsBannerDisplaying"); }

    /** Banner height in screen pixels. */
    public static native void jniAdBannerDidGetHeight(float height);
    public static native void jniAdBannerWillDisplay();
    public static native void jniAdBannerWillDismiss();
}
