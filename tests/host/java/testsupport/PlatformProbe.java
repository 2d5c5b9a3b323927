package testsupport;

import Ads.AdManager;
import IAP.IAPManager;

/** Calls the platform's native entry points from Java threads of their own. */
public final class PlatformProbe {
    private PlatformProbe() {}

    private static void runOnThread(Runnable work) throws InterruptedException {
        Thread t = new Thread(work);
        t.start();
        t.join();
    }

    /**
     * Threads t = 0..threads-1 each report "video cached" perThread times with the platform
     * t * 1000 + sequence, all at once.
     */
    public static boolean cacheFromThreads(int threads, final int perThread) {
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            final int index = t;
            workers[t] = new Thread(() -> {
                for (int s = 0; s < perThread; ++s) AdManager.jniAdVideoDidCache(index * 1000 + s);
            });
        }
        for (Thread worker : workers) worker.start();
        try {
            for (Thread worker : workers) worker.join();
        } catch (InterruptedException e) {
            return false;
        }
        return true;
    }

    public static boolean isConsumableOnThread(String identifier) throws InterruptedException {
        boolean[] answer = new boolean[1];
        runOnThread(() -> answer[0] = IAPManager.jniIsConsumableProduct(identifier));
        return answer[0];
    }

    /** The consumable flag asked from several threads at once; true when every answer was the expected one. */
    public static boolean isConsumableFromThreads(int threads, final int perThread, String identifier,
                                                  boolean expected) throws InterruptedException {
        Thread[] workers = new Thread[threads];
        final boolean[] wrong = new boolean[threads];
        for (int t = 0; t < threads; ++t) {
            final int index = t;
            workers[t] = new Thread(() -> {
                for (int s = 0; s < perThread; ++s)
                    if (IAPManager.jniIsConsumableProduct(identifier) != expected) wrong[index] = true;
            });
        }
        for (Thread worker : workers) worker.start();
        for (Thread worker : workers) worker.join();
        for (boolean w : wrong)
            if (w) return false;
        return true;
    }

    public static void deliverOnThread(String identifier, String transactionId, int quantity, boolean showAlert)
            throws InterruptedException {
        runOnThread(() -> IAPManager.jniPurchaseCompletedQuantity(identifier, transactionId, quantity, showAlert));
    }

    public static void deliverOneOnThread(String identifier, String transactionId, boolean showAlert)
            throws InterruptedException {
        runOnThread(() -> IAPManager.jniPurchaseCompleted(identifier, transactionId, showAlert));
    }

    public static void deliverManyOnThread(String[] identifiers, String transactionId, int quantity,
                                           boolean showAlert) throws InterruptedException {
        runOnThread(() -> IAPManager.jniPurchaseCompletedMutiProducts(identifiers, transactionId, quantity, showAlert));
    }

    public static void failOnThread(String identifier, int code) throws InterruptedException {
        runOnThread(() -> IAPManager.jniPurchaseFailed(identifier, code));
    }

    public static void pricesOnThread(String[] identifiers, String[] prices) throws InterruptedException {
        runOnThread(() -> IAPManager.jniUpdateAllPricesSuccess(identifiers, prices));
    }

    public static void pricesFailedOnThread() throws InterruptedException {
        runOnThread(IAPManager::jniUpdateAllPricesFailed);
    }

    /** The ten getters, asked on a thread of its own, joined by "|" (the target first). */
    public static String globalConfigOnThread() throws InterruptedException {
        String[] answer = new String[1];
        runOnThread(() -> answer[0] = globalConfig());
        return answer[0];
    }

    static String globalConfig() {
        return String.join("|", String.valueOf(Global.GlobalConfig.jniGameTarget()), Global.GlobalConfig.jniUmengKey(),
                Global.GlobalConfig.jniTAAppID(), Global.GlobalConfig.jniTAServerUrl(),
                Global.GlobalConfig.jniGooglePlayBillingBase64Key(), Global.GlobalConfig.jniAdmobAppID(),
                Global.GlobalConfig.jniAdmobInterstitialID(), Global.GlobalConfig.jniAdmobVideoID(),
                Global.GlobalConfig.jniAdmobBannerID(), Global.GlobalConfig.jniAdIronSourceAppKey());
    }

    /** Level-exit id and channel, asked on a thread of its own, joined by "|". */
    public static String analyticsGettersOnThread() throws InterruptedException {
        String[] answer = new String[1];
        runOnThread(() -> answer[0] = Analysis.Umeng.UmengManager.getLevelExitID() + "|"
                + Analysis.ThinkingAnalytics.TAConstant.jniGetChannel());
        return answer[0];
    }

    public static void configUpdatedOnThread() throws InterruptedException {
        runOnThread(Analysis.Firebase.FirebaseConfig::jniFirebaseConfigDidUpdate);
    }

    public static void bannerOnThread(float height, boolean display, boolean dismiss) throws InterruptedException {
        runOnThread(() -> {
            Ads.AdBanner.jniAdBannerDidGetHeight(height);
            if (display) Ads.AdBanner.jniAdBannerWillDisplay();
            if (dismiss) Ads.AdBanner.jniAdBannerWillDismiss();
        });
    }

    /** Every ad entry but the banner height once, from one thread, platform p where it takes one. */
    public static void allAdEventsOnThread(int p) throws InterruptedException {
        runOnThread(() -> {
            AdManager.jniAdVideoCompleted(p);
            AdManager.jniAdVideoDidCache(p);
            AdManager.jniAdVideoDidCacheFailed();
            AdManager.jniAdVideoDidShow(p);
            AdManager.jniAdVideoDidShowFailed(p);
            AdManager.jniAdVideoDidDismiss(p);
            AdManager.jniAdInterstitialDidCache(p);
            AdManager.jniAdInterstitialDidShow(p);
            AdManager.jniAdInterstitialDidDismiss(p);
            Ads.AdBanner.jniAdBannerWillDisplay();
            Ads.AdBanner.jniAdBannerWillDismiss();
        });
    }
}
