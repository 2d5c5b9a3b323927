package Quillo2D.Localization;

/** The host reads localised texts from the core. */
public final class QLLocalizedString {
    private QLLocalizedString() {}

    public static native String jniGetLocalizedString(String key, String table);
}
