package Analysis.Firebase;

/** Stand-in for the host's remote configuration: it only announces that new values arrived. */
public final class FirebaseConfig {
    private FirebaseConfig() {}

    public static native void jniFirebaseConfigDidUpdate();
}
