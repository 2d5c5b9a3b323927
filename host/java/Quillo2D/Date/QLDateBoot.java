package Quillo2D.Date;

import java.util.ArrayList;
import java.util.List;

import Quillo2D.Host.CallRecorder;

/** Stand-in for the host's boot clock: answers a scripted uptime and records each call. */
public final class QLDateBoot {
    private static double uptime = 0.0;
    private static final List<String> calls = new ArrayList<>();

    private QLDateBoot() {}

    public static synchronized double getSystemRealUpTime() {
        calls.add("getSystemRealUpTime");
        CallRecorder.record("QLDateBoot", "getSystemRealUpTime");
        return uptime;
    }

    public static synchronized void setUptime(double seconds) { uptime = seconds; }

    public static synchronized int callCount() { return calls.size(); }

    public static synchronized void reset() {
        uptime = 0.0;
        calls.clear();
    }
}
