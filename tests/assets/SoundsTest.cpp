// The synthesised sounds decode through the engine at their lengths and levels, and each music
// track joins its end to its start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/AssetsFixture.h"
#include "engine/audio/AudioDecoder.h"

namespace {

struct Sound {
    const char* file;
    int channels;
    double seconds;
    // The table allows 5 ms for the WAV effects and 30 ms for the MP3 tracks.
    double toleranceSeconds;
    double peakDb; // the level it is made at; effects are normalised to it
    // Picks the checks: a looping track only has to stay under peakDb and is tested at its seam,
    // while an effect must hit peakDb and skips the seam test.
    bool loop;
};

// The last length is worked out in place: 24 * 4 * 60.0 / 84.0 is about 68.571 seconds.
const Sound kSounds[] = {
    {"Sound/button.wav", 1, 0.08, 0.005, -6.0, false},
    {"Sound/deal.wav", 1, 0.10, 0.005, -9.0, false},
    {"Sound/turn.wav", 1, 0.14, 0.005, -10.0, false},
    {"Sound/win.wav", 1, 1.6, 0.005, -6.0, false},
    {"Sound/fail.wav", 1, 1.0, 0.005, -8.0, false},
    {"Sound/main.mp3", 2, 76.8, 0.030, -3.0, true},
    {"Sound/game.mp3", 2, 24 * 4 * 60.0 / 84.0, 0.030, -3.0, true},
};

constexpr int kRate = 44100;
constexpr double kMinRmsDb = -40.0;
constexpr double kMaxPeak = 0.99;
// One 16-bit step, for the rounding of a level to whole samples.
constexpr double kSampleStep = 1.0 / 32768.0;

// Converts an amplitude, not a power: 0.5 gives about -6.02. Zero gives minus infinity, so a
// silent file fails the RMS check.
double toDb(double level) { return 20.0 * std::log10(level); }

class Sounds : public ::testing::TestWithParam<Sound> {
protected:
    void SetUp() override { assetstest::useResources(); }
};

TEST_P(Sounds, DecodeAtTheirLengthAndLevel) {
    const Sound& sound = GetParam();
    std::shared_ptr<engine::AudioData> data = engine::AudioDecoder::decode(sound.file);
    ASSERT_NE(data, nullptr) << sound.file;
    EXPECT_EQ(data->sampleRate, kRate);
    EXPECT_EQ(data->channels, sound.channels);
    EXPECT_NEAR(data->duration(), sound.seconds, sound.toleranceSeconds) << sound.file;

    double peak = 0, sum = 0;
    // Channels are not told apart here: the peak and the RMS cover the samples of both sides of a
    // stereo track.
    for (float s : data->samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(sum / static_cast<double>(data->samples.size()));
    EXPECT_LE(peak, kMaxPeak) << sound.file;
    EXPECT_GT(toDb(rms), kMinRmsDb) << sound.file;
    if (sound.loop) {
        EXPECT_LE(toDb(peak), sound.peakDb) << sound.file;
    } else {
        // For -6 dB the target is 10^(-0.3), about 0.5012, and the peak may miss it by two 16-bit
        // steps, about 0.00006.
        EXPECT_NEAR(peak, std::pow(10.0, sound.peakDb / 20.0), 2 * kSampleStep) << sound.file;
    }
}

TEST_P(Sounds, MusicLoopsWithoutAJumpAtTheSeam) {
    const Sound& sound = GetParam();
    if (!sound.loop) GTEST_SKIP() << "an effect is played once";
    std::shared_ptr<engine::AudioData> data = engine::AudioDecoder::decode(sound.file);
    ASSERT_NE(data, nullptr);
    const std::vector<float>& s = data->samples;
    int channels = data->channels;
    long long frames = data->frames;
    // With fewer than two frames there is no step to measure, and largest would stay 0.
    ASSERT_GT(frames, 1);
    for (int c = 0; c < channels; ++c) {
        double largest = 0;
        // The track sets its own limit: the biggest step between neighbouring frames of this
        // channel. Samples are interleaved, so channel 1 of stereo frame 3 is at 3 * 2 + 1 = 7.
        for (long long i = 1; i < frames; ++i) {
            largest = std::max(largest, static_cast<double>(std::fabs(s[i * channels + c] - s[(i - 1) * channels + c])));
        }
        // The step a listener gets when the last frame is followed by frame 0 again.
        double seam = std::fabs(s[c] - s[(frames - 1) * channels + c]);
        EXPECT_LE(seam, largest) << sound.file << " channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, Sounds, ::testing::ValuesIn(kSounds));

} // namespace
