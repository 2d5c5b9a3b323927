package Analysis.ThinkingAnalytics;

/** Stand-in for the host's second analytics service: it only asks the core for the channel name. */
public final class TAConstant {
    private TAConstant() {}

    public static native String jniGetChannel();
}
