#pragma once
// Tells the engine's audio implementation about the application's trips to the background,
// when that implementation exists. The sound player does the same steps itself.

class AudioEngineExt {
public:
    static void resignActive();
    static void resumeActvie();
    // False when no sound player exists.
    static bool isActive();
};
