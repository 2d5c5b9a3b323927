package Quillo2D.Host;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the core makes into the stand-in classes is written here as one line
 * ("Class.method(arg, arg)"), so tests can read back what reached the Java side and in which order.
 */
public final class CallRecorder {
    private static final List<String> calls = new ArrayList<>();

    private CallRecorder() {}

    public static synchronized void record(String cls, String method, Object... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            Object a = args[i];
            if (a instanceof String[]) line.append(String.join("|", (String[]) a));
            else line.append(a);
        }
        calls.add(line.append(')').toString());
    }

    /** The recorded lines joined by newlines. */
    public static synchronized String joined() { return String.join("\n", calls); }

    public static synchronized int count() { return calls.size(); }

    public static synchronized void clear() { calls.clear(); }
}
