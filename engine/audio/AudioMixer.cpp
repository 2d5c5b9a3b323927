#include "engine/audio/AudioMixer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The mixer's position and the player's may part by a frame's rounding; a larger gap means the
// player was moved (a new play of the same track) and the stream follows it.
constexpr double kResyncSeconds = 0.25;
// Longest block one frame may ask for, so a stalled frame cannot allocate without bound.
constexpr double kMaxBlockSeconds = 1.0;

// Linear interpolation between two source frames, mono on both channels.
inline void addFrame(const float* a, const float* b, double weight, int channels, float gain, float* out) {
    const float w = static_cast<float>(weight);
    const float left = a[0] + (b[0] - a[0]) * w;
    const float right = channels > 1 ? a[1] + (b[1] - a[1]) * w : left;
    out[0] += left * gain;
    out[1] += right * gain;
}

} // namespace

// The current track read in order from its file: a window of decoded frames numbered on a line
// that keeps counting across loops, so a wrap needs no special case in the resampler.
struct AudioMixer::MusicStream {
    std::string filename;
    SNDFILE* file = nullptr;
    SF_INFO info{};
    bool loop = false;
    double position = 0.0;         // next source frame to play, on the counting line
    long long windowStart = 0;     // counting-line index of window's first frame
    std::vector<float> window;     // decoded frames from windowStart on
    long long readIndex = 0;       // counting-line index the next read returns
    bool ended = false;            // a track that does not loop has been read to its end

    ~MusicStream() {
        if (file) sf_close(file);
    }

    bool open(const std::string& name) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        file = path.empty() ? nullptr : sf_open(path.c_str(), SFM_READ, &info);
        if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
            log("AudioMixer: cannot stream %s", name.c_str());
            return false;
        }
        filename = name;
        return true;
    }

    double seconds() const { return std::fmod(position, double(info.frames)) / info.samplerate; }

    void seek(double seconds) {
        const long long frame = std::clamp<long long>(llround(seconds * info.samplerate), 0, info.frames - 1);
        sf_seek(file, frame, SEEK_SET);
        position = double(frame);
        windowStart = frame;
        readIndex = frame;
        window.clear();
        ended = false;
    }

    // Makes frames up to `last` (counting line) available; past the end of a track that does
    // not loop they are silence.
    void fill(long long last) {
        const int channels = info.channels;
        bool wrapped = false;
        while (readIndex <= last) {
            const long long want = last - readIndex + 1;
            const size_t old = window.size();
            if (ended) {
                window.resize(old + size_t(want) * channels, 0.0f);
                readIndex += want;
                break;
            }
            window.resize(old + size_t(want) * channels);
            const sf_count_t got = sf_readf_float(file, window.data() + old, want);
            window.resize(old + size_t(std::max<sf_count_t>(got, 0)) * channels);
            readIndex += std::max<sf_count_t>(got, 0);
            if (got < want) {
                // A second wrap that reads nothing would never end.
                if (loop && !(wrapped && got <= 0) && sf_seek(file, 0, SEEK_SET) == 0) {
                    wrapped = true;
                    continue;
                }
                ended = true;
            }
        }
    }

    // Drops frames before the one the next block starts from.
    void trim() {
        const long long keepFrom = static_cast<long long>(std::floor(position));
        if (keepFrom <= windowStart) return;
        const size_t drop = std::min(window.size(), size_t(keepFrom - windowStart) * info.channels);
        window.erase(window.begin(), window.begin() + drop);
        windowStart = keepFrom;
    }
};

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() = default;

void AudioMixer::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        m_carry = 0.0;
        m_block.clear();
        m_voices.clear();
        m_music.reset();
    }
}

const std::vector<float>& AudioMixer::mix(float dt) {
    m_block.clear();
    if (!m_enabled || !(dt > 0.0f)) return m_block;
    const double exact = std::min<double>(dt, kMaxBlockSeconds) * kSampleRate + m_carry;
    const int frames = static_cast<int>(std::floor(exact));
    m_carry = exact - frames;
    m_block.assign(size_t(frames) * kChannels, 0.0f);
    mixEffects(frames);
    mixMusic(frames, dt);
    for (float& sample : m_block) sample = std::clamp(sample, -1.0f, 1.0f);
    return m_block;
}

void AudioMixer::mixEffects(int frames) {
    std::map<int, Voice> voices;
    AudioEngine::forEachPlaying([&](const AudioEngine::PlayingSound& sound) {
        if (!sound.data || sound.data->frames <= 0 || sound.data->channels <= 0 || sound.data->sampleRate <= 0) return;
        auto known = m_voices.find(sound.id);
        Voice voice = known == m_voices.end() ? Voice{sound.data, 0.0, 1.0f, false} : known->second;
        voice.volume = sound.volume;
        voice.loop = sound.loop;
        voices.emplace(sound.id, voice);
    });
    const bool foreground = AudioEngine::isInForeground();
    for (auto& entry : m_voices) {
        if (voices.count(entry.first)) continue;
        const Voice& voice = entry.second;
        const AudioEngine::AudioState state = AudioEngine::getState(entry.first);
        // A paused sound (or any in the background) keeps its place, silent.
        if (state == AudioEngine::AudioState::Paused || !foreground) {
            if (state != AudioEngine::AudioState::Error) voices.emplace(entry.first, voice);
            continue;
        }
        // The player lets a sound go on the frame it reaches its length, before this block is
        // mixed: one that was that close plays out its last samples, a stopped one ends now.
        const double left = double(voice.data->frames) - voice.cursor;
        const double block = double(frames) * voice.data->sampleRate / kSampleRate;
        if (!voice.loop && left > 0.0 && left <= block + 1.0) voices.emplace(entry.first, voice);
    }
    m_voices.swap(voices);
    if (!foreground) return;

    // A voice played to its end stays (silent) while the player still lists its sound, so it is
    // not taken for a new one.
    for (auto& entry : m_voices) {
        Voice& voice = entry.second;
        if (AudioEngine::getState(entry.first) == AudioEngine::AudioState::Paused) continue;
        const AudioData& data = *voice.data;
        const double step = double(data.sampleRate) / kSampleRate;
        const int channels = data.channels;
        const long long length = data.frames;
        float* out = m_block.data();
        double cursor = voice.cursor;
        for (int i = 0; i < frames; ++i, out += kChannels, cursor += step) {
            if (voice.loop) cursor = std::fmod(cursor, double(length));
            const long long at = static_cast<long long>(cursor);
            if (at >= length) break;
            const long long next = at + 1 < length ? at + 1 : (voice.loop ? 0 : at);
            addFrame(&data.samples[size_t(at) * channels], &data.samples[size_t(next) * channels], cursor - at, channels,
                     voice.volume, out);
        }
        voice.cursor = std::min(cursor, double(length));
    }
}

void AudioMixer::mixMusic(int frames, float dt) {
    MusicPlayer* player = MusicPlayer::getInstance();
    if (!player->isPlaying() || !AudioEngine::isInForeground()) return;
    if (!m_music || m_music->filename != player->getFilename()) {
        m_music = std::make_unique<MusicStream>();
        if (!m_music->open(player->getFilename())) {
            m_music->filename = player->getFilename(); // logged once; silent until the track changes
            m_music->ended = true;
            return;
        }
        // The player has already counted this frame.
        m_music->seek(std::max(0.0, double(player->getCurrentTime()) - dt));
    }
    MusicStream& music = *m_music;
    if (!music.file) return;
    music.loop = player->isLoop();
    const double lengthSeconds = double(music.info.frames) / music.info.samplerate;
    double gap = std::fabs(music.seconds() - std::max(0.0, double(player->getCurrentTime()) - dt));
    gap = std::min(gap, lengthSeconds - gap);
    if (gap > kResyncSeconds) music.seek(std::max(0.0, double(player->getCurrentTime()) - dt));

    const double step = double(music.info.samplerate) / kSampleRate;
    const long long last = static_cast<long long>(std::floor(music.position + step * frames)) + 1;
    music.fill(last);
    const int channels = music.info.channels;
    const long long available = static_cast<long long>(music.window.size() / size_t(channels));
    const float gain = player->getVolume();
    float* out = m_block.data();
    double cursor = music.position;
    for (int i = 0; i < frames; ++i, out += kChannels, cursor += step) {
        const long long at = static_cast<long long>(cursor) - music.windowStart;
        if (at + 1 >= available) break;
        addFrame(&music.window[size_t(at) * channels], &music.window[size_t(at + 1) * channels],
                 cursor - std::floor(cursor), channels, gain, out);
    }
    music.position = cursor;
    music.trim();
}

} // namespace engine
