package Quillo2D.Utility;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's application helper: answers scripted values and records each call. */
public final class QLAppHelper {
    private static String appVersion = "1.0.0";
    private static String appName = "Klondike";
    private static boolean supportInAppReview = false;
    private static boolean installedApp = false;

    private QLAppHelper() {}

    public static synchronized void script(String version, String name, boolean inAppReview, boolean installed) {
        appVersion = version;
        appName = name;
        supportInAppReview = inAppReview;
        installedApp = installed;
    }

    public static synchronized String getAppVersion() {
        CallRecorder.record("QLAppHelper", "getAppVersion");
        return appVersion;
    }

    public static synchronized String getAppName() {
        CallRecorder.record("QLAppHelper", "getAppName");
        return appName;
    }

    public static void openInAppUrl(String url) { CallRecorder.record("QLAppHelper", "openInAppUrl", url); }

    public static synchronized boolean isSupportInAppReview() {
        CallRecorder.record("QLAppHelper", "isSupportInAppReview");
        return supportInAppReview;
    }

    public static void tryToOpenInAppReview() { CallRecorder.record("QLAppHelper", "tryToOpenInAppReview"); }

    public static void showStoreRate() { CallRecorder.record("QLAppHelper", "showStoreRate"); }

    public static void showContactEmail(String address, String subject, String body) {
        CallRecorder.record("QLAppHelper", "showContactEmail", address, subject, body);
    }

    public static void exitGame() { CallRecorder.record("QLAppHelper", "exitGame"); }

    public static synchronized boolean isInstalledApp(String id) {
        CallRecorder.record("QLAppHelper", "isInstalledApp", id);
        return installedApp;
    }

    public static void openInstalledApp(String id) { CallRecorder.record("QLAppHelper", "openInstalledApp", id); }

    public static void showStore(String first, String second) {
        CallRecorder.record("QLAppHelper", "showStore", first, second);
    }

    /** The host asks the core to end its main loop. */
    public static native void jniExitGame();
}
