package testsupport;

/** Loads the shared core library into this JVM, as the application would; exits 1 when it fails. */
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
        System.out.println("core library loaded");
    }
}
