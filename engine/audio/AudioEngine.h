#pragma once
// The engine's effect player: short sounds started by file name, each answered with an audio id
// that stops, pauses and resumes it. Files are decoded once and cached until uncached or shut
// down, so a missing or damaged file is found at the call that names it (invalid id and a log
// line). The headless build keeps the state of every sound; the desktop host's sound output
// reads it. Render thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioDecoder.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    // The state of a sound as the game sees it; a finished, stopped or unknown id is Error.
    enum class AudioState { Error = -1, Playing, Paused };

    // Creates the implementation; every call that needs it does so on its own.
    static bool lazyInit();
    // Whether the implementation exists (it does from the first use to end()).
    static bool isInitialized();
    // Stops every sound, drops the cache and the implementation.
    static void end();

    // Volume is clamped to [0, 1]. INVALID_AUDIO_ID when the file cannot be played.
    static int play(const std::string& filename, bool loop = false, float volume = 1.0f);
    static void stop(int audioID);
    static void pause(int audioID);
    static void resume(int audioID);
    static void stopAll();

    static AudioState getState(int audioID);
    static bool isLoop(int audioID);
    static float getVolume(int audioID);
    // Seconds; 0 for an unknown id.
    static float getDuration(int audioID);
    static float getCurrentTime(int audioID);

    // Decodes the file into the cache now; the callback (when given) learns whether it could.
    static void preload(const std::string& filename, const std::function<void(bool)>& callback = nullptr);
    // Stops the sounds of this file and drops its decoded data.
    static void uncache(const std::string& filename);

    // The application went to the background or came back: sounds keep their state, but no
    // time passes for them while in the background.
    static void onEnterBackground();
    static void onEnterForeground();
    // False when the implementation does not exist or the application is in the background.
    static bool isActive();
    // Whether the last notice was the foreground one (true before any notice).
    static bool isInForeground();

    // Advances the playing sounds by dt seconds; a sound that is not looping ends at its
    // length and its id becomes invalid.
    static void update(float dt);

    // A sound that is playing now, as a mixer reads it.
    struct PlayingSound {
        int id;
        std::shared_ptr<const AudioData> data;
        float position;
        float volume;
        bool loop;
    };
    // Visits the playing (not paused) sounds in id order; none while in the background.
    static void forEachPlaying(const std::function<void(const PlayingSound&)>& visit);
};

} // namespace engine
