package Quillo2D.Utility;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's alert dialog: records each alert; tests report presses through the native call. */
public final class QLSystemAlertHelper {
    private QLSystemAlertHelper() {}

    public static void showAlert(int alertId, String title, String message, String[] buttons) {
        CallRecorder.record("QLSystemAlertHelper", "showAlert", alertId, title, message, buttons);
    }

    /** A button of a shown alert was pressed. */
    public static native void jniAlertCallback(int alertId, int buttonIndex);
}
