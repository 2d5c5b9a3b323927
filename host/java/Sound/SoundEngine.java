package Sound;

/** The host's sound class: tells the core's sound player that the application left or came back. */
public final class SoundEngine {
    private SoundEngine() {}

    public static native void jniResignActive();

    public static native void jniResumeActvie();
}
