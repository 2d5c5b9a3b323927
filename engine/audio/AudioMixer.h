#pragma once
// Mixes what the effect and music players play into float stereo at 44 100 Hz, one block per
// frame after the players' updates: the frame's dt in sample frames (the fraction carried to the
// next block), each playing effect at its volume and the music at the player's volume, summed
// and clamped to [-1, 1]. Effects play from their decoded samples, each from its first frame on
// the frame it is first seen; the music streams from its file, follows the player's position
// and loops by seeking to its start. Other rates are resampled linearly and mono plays on both
// channels. Paused sounds and the background are silent. Nothing is mixed until the mixer is
// enabled, so the players keep their timing wherever no sound output asks for blocks. Render
// thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Off by default; switching off drops the streams and the carried fraction.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The block for a frame of dt seconds, interleaved left and right; empty while disabled or
    // for a dt that is not a positive number.
    const std::vector<float>& mix(float dt);
    const std::vector<float>& getBlock() const { return m_block; }

private:
    struct MusicStream;

    void mixEffects(int frames);
    void mixMusic(int frames, float dt);

    bool m_enabled = false;
    double m_carry = 0.0;
    std::vector<float> m_block;
    struct Voice {
        std::shared_ptr<const AudioData> data;
        double cursor = 0.0; // next source frame
        float volume = 1.0f;
        bool loop = false;
    };
    std::map<int, Voice> m_voices; // by audio id
    std::unique_ptr<MusicStream> m_music;
};

} // namespace engine
