#pragma once
// The engine's background-music player: one track at a time, with looping, pause and resume and
// one volume that outlives the tracks. A track is probed when it is preloaded or first played, so
// a missing or damaged file is refused with a log line; stopping keeps the probed track for the
// next play unless its data is released. Render thread only.
#include <map>
#include <string>

#include "engine/audio/AudioDecoder.h"

namespace engine {

class MusicPlayer {
public:
    enum class State { Stopped, Playing, Paused };

    // Created on first use; end() destroys it.
    static MusicPlayer* getInstance();
    static void end();

    // False when the file cannot be read.
    bool preload(const std::string& filename);
    // Starts the track from its beginning, replacing any other; a file that cannot be read
    // leaves the player stopped. False in that case.
    bool play(const std::string& filename, bool loop = true);
    void stop(bool releaseData = false);
    void pause();
    void resume();
    bool isPlaying() const { return m_state == State::Playing; }
    State getState() const { return m_state; }
    // The file of the current (playing, paused or last stopped) track.
    const std::string& getFilename() const { return m_filename; }
    bool isLoop() const { return m_loop; }

    // Clamped to [0, 1]; the volume stays as set across tracks.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }

    // Seconds into the current track.
    float getCurrentTime() const { return m_position; }
    // Advances a playing track by dt seconds; a track that does not loop stops at its end.
    // No time passes while the application is in the background.
    void update(float dt);

private:
    MusicPlayer() = default;
    const AudioData* find(const std::string& filename) const;

    std::map<std::string, AudioData> m_tracks; // probed tracks: length and format, no samples
    std::string m_filename;
    State m_state = State::Stopped;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_position = 0.0f;
};

} // namespace engine
