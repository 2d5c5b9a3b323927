package testsupport;

import Quillo2D.Localization.QLLocalizedString;
import Sound.SoundEngine;

/**
 * Loads the shared core library into this JVM, as the application would, and calls one exported
 * entry point that needs no set-up, so its binding by name is checked too. Exits 1 on failure.
 */
public final class LoadCore {
    private LoadCore() {}

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: LoadCore <path of the core library>");
            System.exit(2);
        }
        try {
            System.load(args[0]);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("core library failed to load: " + e.getMessage());
            System.exit(1);
        }
        String text;
        try {
            text = QLLocalizedString.jniGetLocalizedString("no such key", "no/such/table.plist");
        } catch (UnsatisfiedLinkError e) {
            System.err.println("exported entry failed to load: " + e.getMessage());
            System.exit(1);
            return;
        }
        try {
            // Both only hand their work to the render thread, which this process never runs.
            SoundEngine.jniResignActive();
            SoundEngine.jniResumeActvie();
        } catch (UnsatisfiedLinkError e) {
            System.err.println("exported entry failed to load: " + e.getMessage());
            System.exit(1);
            return;
        }
        if (text == null || !text.isEmpty()) {
            System.err.println("exported entry answered an unexpected text: " + text);
            System.exit(1);
        }
        System.out.println("core library loaded");
    }
}
