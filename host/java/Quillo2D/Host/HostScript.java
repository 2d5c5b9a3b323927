package Quillo2D.Host;

import java.util.HashMap;
import java.util.Map;

/**
 * Scripted behaviour shared by the host service stand-ins: the boolean each method answers, and a
 * switch that makes the next call throw after it has been recorded, as a host whose service fails.
 */
public final class HostScript {
    private static final Map<String, Boolean> answers = new HashMap<>();
    private static boolean throwNext = false;

    private HostScript() {}

    /** The answer of "Class.method" from now on; unscripted methods answer false. */
    public static synchronized void setAnswer(String method, boolean value) { answers.put(method, value); }

    public static synchronized void throwOnNextCall() { throwNext = true; }

    public static synchronized void reset() {
        answers.clear();
        throwNext = false;
    }

    /** Records the call, throws when the switch is set, else answers the scripted boolean. */
    public static boolean call(String cls, String method, Object... args) {
        CallRecorder.record(cls, method, args);
        boolean fail;
        boolean answer;
        synchronized (HostScript.class) {
            fail = throwNext;
            throwNext = false;
            answer = answers.getOrDefault(cls + "." + method, false);
        }
        if (fail) throw new IllegalStateException("scripted host failure in " + cls + "." + method);
        return answer;
    }
}
