/*
 * Keeps the list of started effects and moves their positions forward in time; it produces no
 * audio itself. Playing a file decodes it or takes it from the cache, gives it an id and makes
 * sure the frame tick is scheduled. That tick advances the sounds and removes finished ones, while
 * a visitor hands the playing ones to whoever renders them. One implementation object holds cache
 * and sounds, whereas the foreground flag lives outside it and survives shutdown.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>

#include "engine/audio/AudioClock.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kMinVolume = 0.0f;
constexpr float kMaxVolume = 1.0f;

struct Sound {
    std::string filename;
    // Shared with the cache, so the samples stay alive while either one holds them.
    std::shared_ptr<AudioData> data;
    bool loop = false;
    float volume = kMaxVolume;
    AudioEngine::AudioState state = AudioEngine::AudioState::Playing;
    float position = 0.0f;
};

struct AudioEngineImpl {
    std::unordered_map<std::string, std::shared_ptr<AudioData>> cache;
    // Ordered by id, which gives visitors their order, and erasing one entry leaves pointers to
    // the others valid.
    std::map<int, Sound> sounds;
    int nextID = 0;

    // Only successes are cached: a file that failed is decoded again at the next request. Returns
    // null on failure.
    std::shared_ptr<AudioData> load(const std::string& filename) {
        auto found = cache.find(filename);
        if (found != cache.end()) return found->second;
        std::shared_ptr<AudioData> data = AudioDecoder::decode(filename);
        if (data) cache.emplace(filename, data);
        return data;
    }

    // Ids run upward and skip any still in use when they wrap, so an old id never names a new
    // sound while the old one lives.
    int takeID() {
        for (;;) {
            const int id = nextID;
            // Wraps to 0 rather than overflowing, so ids are never negative and cannot equal
            // INVALID_AUDIO_ID.
            nextID = (nextID == std::numeric_limits<int>::max()) ? 0 : nextID + 1;
            if (sounds.find(id) == sounds.end()) return id;
        }
    }

    // The pointer holds until that sound is erased; null for an unknown id.
    Sound* find(int id) {
        auto found = sounds.find(id);
        return found == sounds.end() ? nullptr : &found->second;
    }
};

AudioEngineImpl* s_impl = nullptr;
bool s_foreground = true;
// The scheduler's target for the effect player's tick; the tick outlives any one implementation.
char s_tickTarget;
const char* const kTickKey = "AudioEngine.tick";

// NaN is caught first because clamp compares, and every comparison with NaN is false, so it would
// pass through.
float clampVolume(float volume) {
    if (std::isnan(volume)) {
        log("AudioEngine: volume is not a number, using %.1f", kMaxVolume);
        return kMaxVolume;
    }
    return std::clamp(volume, kMinVolume, kMaxVolume);
}

// Creates the implementation on demand; still null if allocation fails. Calls that only query or
// change existing sounds test s_impl instead, so they never create it.
AudioEngineImpl* impl() {
    AudioEngine::lazyInit();
    return s_impl;
}

} // namespace

bool AudioEngine::lazyInit() {
    if (!s_impl) s_impl = new (std::nothrow) AudioEngineImpl();
    if (!s_impl) log("AudioEngine: cannot create the audio engine");
    return s_impl != nullptr;
}

bool AudioEngine::isInitialized() { return s_impl != nullptr; }

// The scheduled tick is left in place; update does nothing until a new implementation exists. Ids
// start again from 0 then.
void AudioEngine::end() {
    delete s_impl;
    s_impl = nullptr;
}

int AudioEngine::play(const std::string& filename, bool loop, float volume) {
    AudioEngineImpl* engine = impl();
    if (!engine) return INVALID_AUDIO_ID;
    std::shared_ptr<AudioData> data = engine->load(filename);
    if (!data) {
        log("AudioEngine: cannot play %s", filename.c_str());
        return INVALID_AUDIO_ID;
    }
    const int id = engine->takeID();
    AudioClock::ensureTicking(kTickKey, &s_tickTarget, [](float dt) { AudioEngine::update(dt); });
    // Inserts a default entry, already in the Playing state at position 0, so only the request's
    // own values are set below.
    Sound& sound = engine->sounds[id];
    sound.filename = filename;
    sound.data = data;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    return id;
}

void AudioEngine::stop(int audioID) {
    if (s_impl) s_impl->sounds.erase(audioID);
}

void AudioEngine::pause(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    if (sound) sound->state = AudioState::Paused;
}

void AudioEngine::resume(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    if (sound) sound->state = AudioState::Playing;
}

void AudioEngine::stopAll() {
    if (s_impl) s_impl->sounds.clear();
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    return sound ? sound->state : AudioState::Error;
}

bool AudioEngine::isLoop(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    return sound && sound->loop;
}

float AudioEngine::getVolume(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    return sound ? sound->volume : 0.0f;
}

float AudioEngine::getDuration(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    // The data is never null here, since play stores a sound only after its file has loaded.
    return sound ? sound->data->duration() : 0.0f;
}

float AudioEngine::getCurrentTime(int audioID) {
    Sound* sound = s_impl ? s_impl->find(audioID) : nullptr;
    return sound ? sound->position : 0.0f;
}

void AudioEngine::preload(const std::string& filename, const std::function<void(bool)>& callback) {
    AudioEngineImpl* engine = impl();
    const bool ok = engine && engine->load(filename) != nullptr;
    if (callback) callback(ok);
}

// Sounds go before the cache entry; erasing the cache alone would leave them playing on their own
// reference.
void AudioEngine::uncache(const std::string& filename) {
    if (!s_impl) return;
    for (auto it = s_impl->sounds.begin(); it != s_impl->sounds.end();) {
        if (it->second.filename == filename) it = s_impl->sounds.erase(it);
        else ++it;
    }
    s_impl->cache.erase(filename);
}

void AudioEngine::onEnterBackground() { s_foreground = false; }

void AudioEngine::onEnterForeground() { s_foreground = true; }

bool AudioEngine::isActive() { return s_impl && s_foreground; }

bool AudioEngine::isInForeground() { return s_foreground; }

void AudioEngine::update(float dt) {
    // Written as a negation so that a NaN dt is rejected along with zero and negative ones.
    if (!s_impl || !s_foreground || !(dt > 0.0f)) return;
    for (auto it = s_impl->sounds.begin(); it != s_impl->sounds.end();) {
        Sound& sound = it->second;
        if (sound.state == AudioState::Playing) {
            sound.position += dt;
            const float length = sound.data->duration();
            if (sound.position >= length) {
                if (!sound.loop || length <= 0.0f) {
                    // Erase returns the next entry, so the increment below must be skipped.
                    it = s_impl->sounds.erase(it);
                    continue;
                }
                // Keeps the overshoot so loops do not drift: with a length of 2.0 s, 1.95 plus a
                // dt of 0.1 gives 2.05 and wraps to 0.05. The length is above zero here, as fmod
                // requires.
                sound.position = std::fmod(sound.position, length);
            }
        }
        ++it;
    }
}

// The visitor must not stop or start sounds, because it runs while the map is being iterated.
void AudioEngine::forEachPlaying(const std::function<void(const PlayingSound&)>& visit) {
    if (!s_impl || !s_foreground || !visit) return;
    for (const auto& entry : s_impl->sounds) {
        const Sound& sound = entry.second;
        if (sound.state == AudioState::Playing) visit(PlayingSound{entry.first, sound.data, sound.position, sound.volume, sound.loop});
    }
}

} // namespace engine
