package testsupport;

/**
 * Static methods the JNI tests call from C++: results of known shape, a method that throws, and a
 * native entry point (bound by the test with RegisterNatives) driven from Java threads of its own.
 */
public final class JniProbe {
    /** Text outside ASCII, in one, two and four bytes of UTF-8 and a surrogate pair of UTF-16. */
    public static final String SAMPLE = "Gr\u00fc\u00dfe \u4e16\u754c \ud83c\udca1!";

    private JniProbe() {}

    public static String sample() { return SAMPLE; }

    public static boolean isSample(String text) { return SAMPLE.equals(text); }

    public static String echo(String text) { return text; }

    /** Null for a null array; a null element reads "null". */
    public static String join(String[] parts) {
        if (parts == null) return null;
        StringBuilder out = new StringBuilder().append(parts.length).append(':');
        for (int i = 0; i < parts.length; ++i) {
            if (i > 0) out.append('|');
            out.append(parts[i]);
        }
        return out.toString();
    }

    /** from, from+1, ... count values; a negative count gives null. */
    public static int[] range(int from, int count) {
        if (count < 0) return null;
        int[] values = new int[count];
        for (int i = 0; i < count; ++i) values[i] = from + i;
        return values;
    }

    public static int sum(int a, long b, float c, double d, boolean e) {
        return (int) (a + b + c + d) + (e ? 1000 : 0);
    }

    public static int throwingInt() { throw new IllegalStateException("probe"); }

    public static String throwingString() { throw new IllegalStateException("probe"); }

    public static void throwingVoid() { throw new IllegalStateException("probe"); }

    private static Thread lastCaller;

    /** Remembers the calling thread; answers whether it is alive as seen from Java. */
    public static synchronized boolean rememberCaller() {
        lastCaller = Thread.currentThread();
        return lastCaller.isAlive();
    }

    /** A native thread attached to the JVM stays alive to Java until it is detached. */
    public static synchronized boolean lastCallerAlive() { return lastCaller != null && lastCaller.isAlive(); }

    public static native void nativePost(int thread, int sequence);

    /** Starts the threads, each calling nativePost with its sequence numbers, and waits for them. */
    public static boolean postFromThreads(int threads, final int perThread) {
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            final int index = t;
            workers[t] = new Thread(() -> {
                for (int s = 0; s < perThread; ++s) nativePost(index, s);
            });
            workers[t].start();
        }
        try {
            for (Thread worker : workers) worker.join();
        } catch (InterruptedException e) {
            return false;
        }
        return true;
    }
}
