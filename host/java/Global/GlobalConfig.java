package Global;

/** Stand-in for the host's global configuration: the host's services ask the core for the build constants. */
public final class GlobalConfig {
    private GlobalConfig() {}

    public static native int jniGameTarget();
    public static native String jniUmengKey();
    public static native String jniTAAppID();
    public static native String jniTAServerUrl();
    public static native String jniGooglePlayBillingBase64Key();
    public static native String jniAdmobAppID();
    public static native String jniAdmobInterstitialID();
    public static native String jniAdmobVideoID();
    public static native String jniAdmobBannerID();
    public static native String jniAdIronSourceAppKey();
}
