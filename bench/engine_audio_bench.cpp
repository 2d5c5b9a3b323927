// The sound mixer's block for one 1/60 s frame with eight effects and the music playing, in
// milliseconds (the goal is under 0.3 ms a frame).
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/FileUtils.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kEffects = 8;

bool writeTone(const std::string& path, int rate, int channels, float seconds, int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<float> samples(size_t(seconds * rate) * channels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(float(i) * 0.05f);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size() / channels));
    sf_close(file);
    return true;
}

void BM_MixerFrameEightEffectsAndMusic(benchmark::State& state) {
    char folder[] = "/tmp/klondike-mixer-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string dir = std::string(folder) + "/";
    // The game's effects are short mono files at 22 050 Hz; the music is a long stereo track.
    writeTone(dir + "effect.wav", 22050, 1, 2.0f, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeTone(dir + "music.ogg", 44100, 2, 20.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    FileUtils::getInstance()->addSearchPath(dir, true);
    AudioMixer mixer;
    mixer.setEnabled(true);
    MusicPlayer::getInstance()->play("music.ogg", true);
    for (int i = 0; i < kEffects; ++i) AudioEngine::play("effect.wav", true, 0.5f);
    for (auto _ : state) {
        AudioEngine::update(kDt);
        MusicPlayer::getInstance()->update(kDt);
        benchmark::DoNotOptimize(mixer.mix(kDt).data());
    }
    AudioEngine::end();
    MusicPlayer::end();
    std::remove((dir + "effect.wav").c_str());
    std::remove((dir + "music.ogg").c_str());
    std::remove(folder);
}
BENCHMARK(BM_MixerFrameEightEffectsAndMusic)->Unit(benchmark::kMillisecond);

} // namespace
