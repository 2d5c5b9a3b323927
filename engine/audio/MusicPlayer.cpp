/*
 * Tracks the state, position and volume of a single current music track without decoding it whole.
 * Playing probes the file for its length, remembers the result by file name and schedules a frame
 * tick, which moves the position and then loops or stops. Time stands still while the effect
 * engine reports the background.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/audio/AudioClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kMinVolume = 0.0f;
constexpr float kMaxVolume = 1.0f;

MusicPlayer* s_instance = nullptr;
char s_tickTarget; // the tick outlives any one player
const char* const kTickKey = "MusicPlayer.tick";

} // namespace

MusicPlayer* MusicPlayer::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) MusicPlayer();
    return s_instance;
}

void MusicPlayer::end() {
    delete s_instance;
    s_instance = nullptr;
}

const AudioData* MusicPlayer::find(const std::string& filename) const {
    auto found = m_tracks.find(filename);
    return found == m_tracks.end() ? nullptr : &found->second;
}

// A failed probe is not remembered, so the next call tries the file again.
bool MusicPlayer::preload(const std::string& filename) {
    if (find(filename)) return true;
    AudioData data;
    if (!AudioDecoder::probe(filename, &data)) {
        log("MusicPlayer: cannot load music %s", filename.c_str());
        return false;
    }
    m_tracks.emplace(filename, data);
    return true;
}

bool MusicPlayer::play(const std::string& filename, bool loop) {
    // The old track is stopped before the new one is probed, so a failed play leaves nothing
    // playing.
    m_state = State::Stopped;
    m_position = 0.0f;
    if (!preload(filename)) {
        m_filename.clear();
        return false;
    }
    m_filename = filename;
    m_loop = loop;
    m_state = State::Playing;
    AudioClock::ensureTicking(kTickKey, &s_tickTarget, [](float dt) {
        // Looks the instance up at each tick instead of capturing it, since end() may have deleted
        // or replaced it.
        if (s_instance) s_instance->update(dt);
    });
    return true;
}

void MusicPlayer::stop(bool releaseData) {
    m_state = State::Stopped;
    m_position = 0.0f;
    // Releasing also forgets the current name; without it the name and probed length remain.
    if (releaseData && !m_filename.empty()) {
        m_tracks.erase(m_filename);
        m_filename.clear();
    }
}

void MusicPlayer::pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void MusicPlayer::resume() {
    if (m_state == State::Paused) m_state = State::Playing;
}

void MusicPlayer::setVolume(float volume) {
    if (std::isnan(volume)) {
        log("MusicPlayer: volume is not a number, kept at %.2f", m_volume);
        return;
    }
    m_volume = std::clamp(volume, kMinVolume, kMaxVolume);
}

void MusicPlayer::update(float dt) {
    if (m_state != State::Playing || !AudioEngine::isInForeground() || !(dt > 0.0f)) return;
    const AudioData* track = find(m_filename);
    // A track no longer known counts as length 0, so the next tick stops it even when looping.
    const float length = track ? track->duration() : 0.0f;
    m_position += dt;
    if (m_position < length) return;
    if (m_loop && length > 0.0f) {
        // Carries the overshoot into the next pass: 60.25 in a 60 s track becomes 0.25.
        m_position = std::fmod(m_position, length);
    } else {
        m_state = State::Stopped;
        m_position = 0.0f;
    }
}

} // namespace engine
