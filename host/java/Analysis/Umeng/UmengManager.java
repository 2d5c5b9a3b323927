package Analysis.Umeng;

import Quillo2D.Host.HostScript;

/** Stand-in for the host's analytics reports: every report is recorded with its arguments. */
public final class UmengManager {
    private static final String CLS = "UmengManager";

    private UmengManager() {}

    public static void setUserLevel(int level) { HostScript.call(CLS, "setUserLevel", level); }
    public static void startLevel(String level) { HostScript.call(CLS, "startLevel", level); }
    public static void finishLevel(String level) { HostScript.call(CLS, "finishLevel", level); }
    public static void failLevel(String level) { HostScript.call(CLS, "failLevel", level); }
    public static void exitLevel(String level) { HostScript.call(CLS, "exitLevel", level); }
    public static void pay(float money, float coins) { HostScript.call(CLS, "pay", money, coins); }
    public static void pay(float money, String item, float number, int source) {
        HostScript.call(CLS, "pay", money, item, number, source);
    }
    public static void buy(String item, float price, int amount) { HostScript.call(CLS, "buy", item, price, amount); }
    public static void use(String item, float price, int amount) { HostScript.call(CLS, "use", item, price, amount); }
    public static void bonus(float coins, int trigger) { HostScript.call(CLS, "bonus", coins, trigger); }
    public static void bonus(String item, float count, int value, int trigger) {
        HostScript.call(CLS, "bonus", item, count, value, trigger);
    }
    public static void event(String id) { HostScript.call(CLS, "event", id); }
    public static void event(String id, String label) { HostScript.call(CLS, "event", id, label); }
    /** Keys and values are recorded as "[k1|k2]" and "[v1|v2]", so an empty array stays visible. */
    public static void event(String id, String[] keys, String[] values) {
        HostScript.call(CLS, "event", id, bracket(keys), bracket(values));
    }
    public static void event(String id, String[] keys, String[] values, int number) {
        HostScript.call(CLS, "event", id, bracket(keys), bracket(values), number);
    }

    private static String bracket(String[] texts) {
        return texts == null ? "null" : "[" + String.join("|", texts) + "]";
    }

    public static native String getLevelExitID();
}
