package Quillo2D.Utility;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's alert dialog: records each alert; tests report presses through the native call. */
public final class QLSystemAlertHelper {
    private static boolean failNext = false;

    private QLSystemAlertHelper() {}

    /** The next showAlert records its call and then throws, as a host whose dialog cannot open. */
    public static synchronized void scriptFailure(boolean fail) { failNext = fail; }

    public static void showAlert(int alertId, String title, String message, String[] buttons) {
        CallRecorder.record("QLSystemAlertHelper", "showAlert", alertId, title, message, buttons);
        boolean fail;
        synchronized (QLSystemAlertHelper.class) {
            fail = failNext;
            failNext = false;
        }
        if (fail) throw new IllegalStateException("alert dialog unavailable");
    }

    /** A button of a shown alert was pressed. */
    public static native void jniAlertCallback(int alertId, int buttonIndex);
}
