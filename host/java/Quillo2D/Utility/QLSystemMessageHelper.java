package Quillo2D.Utility;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's short messages: records each one. */
public final class QLSystemMessageHelper {
    private QLSystemMessageHelper() {}

    public static void showMessage(String message) {
        CallRecorder.record("QLSystemMessageHelper", "showMessage", message);
    }
}
