package IAP;

import Quillo2D.Host.HostScript;

/**
 * Stand-in for the host's billing: recorded calls, and a scripted store that answers a purchase
 * request inside the call or from a thread of its own, and can deliver its last delivery again.
 */
public final class IAPManager {
    private static final String CLS = "IAPManager";

    /** How the store answers a purchase request. */
    public static final int ANSWER_NONE = 0;
    public static final int ANSWER_INSIDE = 1;
    public static final int ANSWER_THREAD = 2;

    private static int answerMode = ANSWER_NONE;
    private static String nextTransactionId = "";
    private static int nextQuantity = 1;
    private static int nextFailure = 0;
    private static boolean nextShowAlert = false;
    private static String lastIdentifier = null;
    private static String lastTransactionId = null;
    private static int lastQuantity = 1;
    private static boolean lastShowAlert = false;

    private IAPManager() {}

    /** A failure code above 0 answers the next request with that failure instead of a delivery. */
    public static synchronized void scriptStore(int mode, String transactionId, int quantity, boolean showAlert,
                                                int failure) {
        answerMode = mode;
        nextTransactionId = transactionId;
        nextQuantity = quantity;
        nextShowAlert = showAlert;
        nextFailure = failure;
    }

    public static synchronized void resetStore() {
        scriptStore(ANSWER_NONE, "", 1, false, 0);
        lastIdentifier = null;
        lastTransactionId = null;
    }

    public static void staticInit() { HostScript.call(CLS, "staticInit"); }

    public static void staticSetSystemAlert(int alert) { HostScript.call(CLS, "staticSetSystemAlert", alert); }

    public static void staticUpdateAllPrices(String[] identifiers) {
        HostScript.call(CLS, "staticUpdateAllPrices", (Object) identifiers);
    }

    public static void staticShowAlertPurchaseSuccess(String text) {
        HostScript.call(CLS, "staticShowAlertPurchaseSuccess", text);
    }

    public static void staticPurchaseProduct(String identifier, boolean consumable) throws InterruptedException {
        HostScript.call(CLS, "staticPurchaseProduct", identifier, consumable);
        int mode;
        synchronized (IAPManager.class) { mode = answerMode; }
        if (mode == ANSWER_INSIDE) {
            answer(identifier);
        } else if (mode == ANSWER_THREAD) {
            Thread t = new Thread(() -> answer(identifier));
            t.start();
            t.join();
        }
    }

    private static void answer(String identifier) {
        String tid;
        int quantity;
        int failure;
        boolean alert;
        synchronized (IAPManager.class) {
            tid = nextTransactionId;
            quantity = nextQuantity;
            failure = nextFailure;
            alert = nextShowAlert;
        }
        if (failure > 0) {
            jniPurchaseFailed(identifier, failure);
            return;
        }
        synchronized (IAPManager.class) {
            lastIdentifier = identifier;
            lastTransactionId = tid;
            lastQuantity = quantity;
            lastShowAlert = alert;
        }
        jniPurchaseCompletedQuantity(identifier, tid, quantity, alert);
    }

    /** The store reports its last delivery once more, from a thread of its own; false when there was none. */
    public static boolean repeatLastDelivery() throws InterruptedException {
        final String identifier;
        final String tid;
        final int quantity;
        final boolean alert;
        synchronized (IAPManager.class) {
            if (lastIdentifier == null) return false;
            identifier = lastIdentifier;
            tid = lastTransactionId;
            quantity = lastQuantity;
            alert = lastShowAlert;
        }
        Thread t = new Thread(() -> jniPurchaseCompletedQuantity(identifier, tid, quantity, alert));
        t.start();
        t.join();
        return true;
    }

    public static native boolean jniIsConsumableProduct(String identifier);
    public static native void jniUpdateAllPricesSuccess(String[] identifiers, String[] prices);
    public static native void jniUpdateAllPricesFailed();
    public static native void jniPurchaseCompleted(String identifier, String transactionId, boolean showAlert);
    public static native void jniPurchaseCompletedQuantity(String identifier, String transactionId, int quantity,
                                                           boolean showAlert);
    public static native void jniPurchaseCompletedMutiProducts(String[] identifiers, String transactionId,
                                                               int quantity, boolean showAlert);
    public static native void jniPurchaseFailed(String identifier, int code);
}
