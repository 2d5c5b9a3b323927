package testsupport;

import Quillo2D.Localization.QLLocalizedString;
import Quillo2D.Utility.QLAppHelper;
import Quillo2D.Utility.QLSystemAlertHelper;

import java.util.TreeSet;

/** Drives the framework's native entry points from Java threads of their own. */
public final class UiBridgeProbe {
    private static Thread lookups;
    private static final TreeSet<String> answers = new TreeSet<>();

    private UiBridgeProbe() {}

    /** Starts a thread that looks the key up count times; joinLookups collects the answers. */
    public static synchronized void startLookups(String key, String table, int count) {
        answers.clear();
        lookups = new Thread(() -> {
            for (int i = 0; i < count; ++i) {
                String answer = QLLocalizedString.jniGetLocalizedString(key, table);
                synchronized (UiBridgeProbe.class) {
                    answers.add(answer);
                }
            }
        });
        lookups.start();
    }

    public static boolean lookupsRunning() {
        Thread t;
        synchronized (UiBridgeProbe.class) { t = lookups; }
        return t != null && t.isAlive();
    }

    /** The distinct answers, sorted and joined by "|". */
    public static String joinLookups() throws InterruptedException {
        Thread t;
        synchronized (UiBridgeProbe.class) { t = lookups; }
        if (t != null) t.join();
        synchronized (UiBridgeProbe.class) { return String.join("|", answers); }
    }

    public static String lookupOnThread(String key, String table) throws InterruptedException {
        String[] result = new String[1];
        Thread t = new Thread(() -> result[0] = QLLocalizedString.jniGetLocalizedString(key, table));
        t.start();
        t.join();
        return result[0];
    }

    public static String lookupNullsOnThread() throws InterruptedException {
        return lookupOnThread(null, null);
    }

    public static void pressOnThread(int alertId, int buttonIndex) throws InterruptedException {
        Thread t = new Thread(() -> QLSystemAlertHelper.jniAlertCallback(alertId, buttonIndex));
        t.start();
        t.join();
    }

    public static void exitOnThread() throws InterruptedException {
        Thread t = new Thread(QLAppHelper::jniExitGame);
        t.start();
        t.join();
    }
}
