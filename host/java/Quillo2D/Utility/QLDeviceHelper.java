package Quillo2D.Utility;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's device helper: scripted answers, recorded calls. */
public final class QLDeviceHelper {
    private static boolean chineseTraditional = false;
    private static boolean cutoutEnabled = false;
    private static int[] safeInsets = new int[0];

    private QLDeviceHelper() {}

    public static synchronized void script(boolean traditional, boolean cutout, int[] insets) {
        chineseTraditional = traditional;
        cutoutEnabled = cutout;
        safeInsets = insets == null ? null : insets.clone();
    }

    public static synchronized boolean isChineseTraditionalSystem() {
        CallRecorder.record("QLDeviceHelper", "isChineseTraditionalSystem");
        return chineseTraditional;
    }

    public static synchronized boolean isAndroidCutoutEnabled() {
        CallRecorder.record("QLDeviceHelper", "isAndroidCutoutEnabled");
        return cutoutEnabled;
    }

    /** Bottom, left, right, top, in frame pixels. */
    public static synchronized int[] getSafeInsets() {
        CallRecorder.record("QLDeviceHelper", "getSafeInsets");
        return safeInsets == null ? null : safeInsets.clone();
    }
}
