package Ads;

import Quillo2D.Host.HostScript;

/**
 * Stand-in for the host's ad mediation: each call is recorded and answers its scripted boolean;
 * tests play a video's outcome back from a Java thread of its own.
 */
public final class AdManager {
    private AdManager() {}

    public static void staticInit(int mediation) { HostScript.call("AdManager", "staticInit", mediation); }

    public static void staticPrepareInterstitial(boolean musicOff) {
        HostScript.call("AdManager", "staticPrepareInterstitial", musicOff);
    }

    public static boolean staticShowInterstitial(boolean musicOff) {
        return HostScript.call("AdManager", "staticShowInterstitial", musicOff);
    }

    public static boolean staticIsAdVideoCached() { return HostScript.call("AdManager", "staticIsAdVideoCached"); }

    public static void staticPrepareAdVideo(boolean musicOff) {
        HostScript.call("AdManager", "staticPrepareAdVideo", musicOff);
    }

    public static boolean staticShowAdVideo(boolean musicOff) {
        return HostScript.call("AdManager", "staticShowAdVideo", musicOff);
    }

    /** Reports a video's outcome ("completed", "dismiss" or "showFailed") from a new thread and waits for it. */
    public static void playVideoOutcome(String outcome, int platform) throws InterruptedException {
        Thread t = new Thread(() -> {
            switch (outcome) {
                case "completed": jniAdVideoCompleted(platform); break;
                case "dismiss": jniAdVideoDidDismiss(platform); break;
                case "showFailed": jniAdVideoDidShowFailed(platform); break;
                default: throw new IllegalArgumentException(outcome);
            }
        });
        t.start();
        t.join();
    }

    public static native void jniAdVideoCompleted(int platform);
    public static native void jniAdVideoDidCache(int platform);
    public static native void jniAdVideoDidCacheFailed();
    public static native void jniAdVideoDidShow(int platform);
    public static native void jniAdVideoDidShowFailed(int platform);
    public static native void jniAdVideoDidDismiss(int platform);
    public static native void jniAdInterstitialDidCache(int platform);
    public static native void jniAdInterstitialDidShow(int platform);
    public static native void jniAdInterstitialDidDismiss(int platform);
}
