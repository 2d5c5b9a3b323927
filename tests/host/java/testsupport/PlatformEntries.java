package testsupport;

import Ads.AdBanner;
import Ads.AdManager;
import Analysis.Firebase.FirebaseConfig;
import Analysis.ThinkingAnalytics.TAConstant;
import Analysis.Umeng.UmengManager;
import Global.GlobalConfig;
import IAP.IAPManager;

/**
 * Loads the shared core library as the application would and calls each of the platform's 32
 * native entries once, so every one is bound by its exported name. Exits 1 on failure.
 */
public final class PlatformEntries {
    private PlatformEntries() {}

    private static void fail(String message) {
        System.err.println(message);
        System.exit(1);
    }

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: PlatformEntries <path of the core library>");
            System.exit(2);
        }
        try {
            System.load(args[0]);
        } catch (UnsatisfiedLinkError e) {
            fail("core library failed to load: " + e.getMessage());
        }
        int called = 0;
        try {
            AdManager.jniAdVideoCompleted(1);
            AdManager.jniAdVideoDidCache(1);
            AdManager.jniAdVideoDidCacheFailed();
            AdManager.jniAdVideoDidShow(1);
            AdManager.jniAdVideoDidShowFailed(1);
            AdManager.jniAdVideoDidDismiss(1);
            AdManager.jniAdInterstitialDidCache(1);
            AdManager.jniAdInterstitialDidShow(1);
            AdManager.jniAdInterstitialDidDismiss(1);
            AdBanner.jniAdBannerDidGetHeight(50f);
            AdBanner.jniAdBannerWillDisplay();
            AdBanner.jniAdBannerWillDismiss();
            called += 12;
            // Before the catalogue is loaded every product counts as consumable.
            if (!IAPManager.jniIsConsumableProduct("any")) fail("unexpected answer: not consumable");
            IAPManager.jniUpdateAllPricesSuccess(new String[] {"A"}, new String[] {"$1.00"});
            IAPManager.jniUpdateAllPricesFailed();
            IAPManager.jniPurchaseCompleted("A", "T1", false);
            IAPManager.jniPurchaseCompletedQuantity("A", "T2", 2, false);
            IAPManager.jniPurchaseCompletedMutiProducts(new String[] {"A", "B"}, "T3", 1, false);
            IAPManager.jniPurchaseFailed(null, 4);
            called += 7;
            if (!"Level_Exit".equals(UmengManager.getLevelExitID())) fail("unexpected answer: level exit id");
            if (!"GooglePlay".equals(TAConstant.jniGetChannel())) fail("unexpected answer: channel");
            called += 2;
            FirebaseConfig.jniFirebaseConfigDidUpdate();
            if (GlobalConfig.jniGameTarget() != 2) fail("unexpected answer: game target");
            String[] texts = {GlobalConfig.jniUmengKey(), GlobalConfig.jniTAAppID(), GlobalConfig.jniTAServerUrl(),
                    GlobalConfig.jniGooglePlayBillingBase64Key(), GlobalConfig.jniAdmobAppID(),
                    GlobalConfig.jniAdmobInterstitialID(), GlobalConfig.jniAdmobVideoID(),
                    GlobalConfig.jniAdmobBannerID()};
            for (String text : texts)
                if (text == null || text.isEmpty()) fail("unexpected answer: an empty build constant");
            if (!GlobalConfig.jniAdIronSourceAppKey().isEmpty()) fail("unexpected answer: second network key");
            called += 11;
        } catch (UnsatisfiedLinkError e) {
            fail("exported entry failed to load after " + called + ": " + e.getMessage());
        }
        System.out.println("platform entries bound: " + called);
    }
}
