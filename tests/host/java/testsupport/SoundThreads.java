package testsupport;

import Sound.SoundEngine;

/** Calls the sound class's two native entries from Java threads of this JVM's own. */
public final class SoundThreads {
    private SoundThreads() {}

    /** Each thread calls the resign entry (or the resume entry) once; true when all of them returned. */
    public static boolean callFromThreads(int threads, boolean resign) {
        Thread[] started = new Thread[threads];
        for (int i = 0; i < threads; ++i) {
            started[i] = new Thread(() -> {
                if (resign) {
                    SoundEngine.jniResignActive();
                } else {
                    SoundEngine.jniResumeActvie();
                }
            });
            started[i].start();
        }
        try {
            for (Thread thread : started) thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
        return true;
    }
}
