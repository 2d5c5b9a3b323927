/*
 * Plays generated sound files through AudioEngine and MusicPlayer and compares the samples
 * AudioMixer returns with levels and lengths worked out from those files. The suite writes its WAV
 * files once and puts their folder first on the search path, so tests play them by bare name. A
 * test step updates both players by the same time that is then mixed, in that order. The players
 * are shared by the process and are ended after each test, while the mixer belongs to one test.
 * Blocks are interleaved stereo, so a block of n sample frames holds 2 * n floats.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFixtureFiles.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/FileUtils.h"

using engine::AudioEngine;
using engine::AudioMixer;
using engine::MusicPlayer;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Counted in sample frames, so one block mixed for kDt holds 2 * 735 = 1470 floats.
constexpr int kBlock = 735; // 44 100 / 60
constexpr int kRate = AudioMixer::kSampleRate;

// Writes a sine (or silence for hz 0) at the given rate and channel count.
bool writeSine(const std::string& path, int rate, int channels, float hz, float amplitude, float seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const size_t frames = size_t(std::lround(seconds * rate));
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = amplitude * std::sin(2.0f * float(M_PI) * hz * float(i) / float(rate));
    const sf_count_t written = sf_writef_float(file, samples.data(), sf_count_t(frames));
    sf_close(file);
    return written == sf_count_t(frames);
}

// The bounds count floats, not sample frames, and are not checked against the vector's size. An
// empty range gives 0 instead of a division by zero.
double rms(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Index of the first and one past the last sample frame louder than a whisper.
std::pair<long, long> soundingFrames(const std::vector<float>& samples) {
    // Silence leaves both at -1, so the difference, which callers read as a length, is then 0.
    long first = -1, last = -1;
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        if (std::fabs(samples[2 * i]) > 1e-4f || std::fabs(samples[2 * i + 1]) > 1e-4f) {
            if (first < 0) first = long(i);
            // Moves on with each audible frame, so zero crossings inside a tone do not cut it
            // short.
            last = long(i) + 1;
        }
    }
    return {first, last};
}

// Holds the sound files, the player clean-up and the stepping that the tests share.
class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = audiotest::fixtureDir();
        ASSERT_TRUE(writeSine(dir + "sine1k.wav", kRate, 1, 1000.0f, 0.8f, 0.1f));
        ASSERT_TRUE(writeSine(dir + "mono22k.wav", 22050, 1, 500.0f, 0.5f, 0.2f));
        // Each tone has a whole number of cycles in its file: 300 Hz for 0.5 s is 150. The loop
        // therefore joins without a jump, and the RMS is the amplitude divided by the square root
        // of 2.
        ASSERT_TRUE(writeSine(dir + "trackA.wav", kRate, 2, 300.0f, 0.5f, 0.5f));
        ASSERT_TRUE(writeSine(dir + "trackB.wav", kRate, 2, 600.0f, 0.5f, 0.5f));
        // A constant level, so sums and clamping read plainly.
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open((dir + "level.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        // 44100 / 5 = 8820 frames, or 12 blocks, which outlasts the few blocks the tests take from
        // it.
        std::vector<float> level(kRate / 5, 0.6f);
        sf_writef_float(file, level.data(), sf_count_t(level.size()));
        sf_close(file);
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
    }

    // A mixer returns empty blocks until it is enabled, so this has to come before any frame().
    void SetUp() override { mixer.setEnabled(true); }

    void TearDown() override {
        AudioEngine::end();
        // Background state is process-wide too; this keeps it from reaching the next test.
        AudioEngine::onEnterForeground();
        MusicPlayer::end();
    }

    // One frame as the host runs it: the players' updates, then the mix.
    const std::vector<float>& frame() {
        AudioEngine::update(kDt);
        MusicPlayer::getInstance()->update(kDt);
        return mixer.mix(kDt);
    }

    std::vector<float> frames(int count) {
        std::vector<float> all;
        for (int i = 0; i < count; ++i) {
            const std::vector<float>& block = frame();
            // Copied because frame() returns a reference to a block that the next mix may
            // overwrite.
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    }

    AudioMixer mixer;
};

TEST_F(Mixer, IsSilentAndEmptyUntilEnabled) {
    AudioMixer off;
    // With a sound playing, the empty block below comes from the mixer being off and not from a
    // lack of sound.
    ASSERT_NE(AudioEngine::play("level.wav"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::update(kDt);
    EXPECT_TRUE(off.mix(kDt).empty());
    // Even an enabled mixer gives no samples for a step of zero or one that is not a number.
    EXPECT_TRUE(mixer.mix(0.0f).empty());
    EXPECT_TRUE(mixer.mix(std::nanf("")).empty());
}

TEST_F(Mixer, BlocksCarryTheFractionOfASampleFrame) {
    // 1/100 s is 441 frames; 1/61 s is 722.95, so the fraction shows within a few blocks.
    size_t total = 0;
    // Dropping the fraction each time would give 61 * 722 = 44042 frames, 58 short of a second.
    for (int i = 0; i < 61; ++i) total += mixer.mix(1.0f / 61.0f).size() / 2;
    // A float dt of 1/61 s is a hair short of it, which may cost the last frame of the second.
    EXPECT_NEAR(double(total), double(kRate), 1.0);
    EXPECT_EQ(mixer.mix(0.01f).size(), size_t(2 * 441));
}

TEST_F(Mixer, ASineAtHalfVolumeHasHalfTheLevelAndKeepsItsPlaceAndLength) {
    std::vector<double> levels;
    for (float volume : {1.0f, 0.5f}) {
        // Two silent blocks first, so start is 1470 and a tone mixed at the wrong offset would
        // show.
        std::vector<float> all = frames(2);
        const size_t start = all.size() / 2;
        const int id = AudioEngine::play("sine1k.wav", false, volume);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        // 12 blocks last 0.2 s, twice the tone, so its end lies inside them and its id has expired
        // by the state check below.
        std::vector<float> rest = frames(12);
        all.insert(all.end(), rest.begin(), rest.end());
        const auto sounding = soundingFrames(all);
        // The first sample is sin(0); the tone is audible from the next frame of its block on.
        EXPECT_LE(std::abs(sounding.first - long(start)), 1) << volume;
        EXPECT_NEAR(double(sounding.second - long(start)), 0.1 * kRate, 2.0) << volume;
        // The window covers the tone alone: floats 2940 to 11760, which is 4410 sample frames.
        levels.push_back(rms(all, 2 * start, 2 * (start + kRate / 10)));
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::Error);
    }
    EXPECT_NEAR(levels[0], 0.8 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(levels[1] / levels[0], 0.5, 0.01);
}

// The file's level is 0.6, so the three steps give 0.3, then 0.3 + 0.6 = 0.9, then 1.5 held at
// 1.0. Floats 100 and 101 are the two channels of sample frame 50.
TEST_F(Mixer, OverlappingEffectsSumAndClamp) {
    ASSERT_NE(AudioEngine::play("level.wav", false, 0.5f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(frame()[100], 0.3f, 1e-4f);
    ASSERT_NE(AudioEngine::play("level.wav", false, 1.0f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(frame()[100], 0.9f, 1e-4f);
    ASSERT_NE(AudioEngine::play("level.wav", false, 1.0f), AudioEngine::INVALID_AUDIO_ID);
    const std::vector<float>& block = frame();
    EXPECT_FLOAT_EQ(block[100], 1.0f);
    EXPECT_FLOAT_EQ(block[101], 1.0f);
}

TEST_F(Mixer, PausedSoundsAndTheBackgroundAreSilentAndResumeWhereTheyStopped) {
    // Both sounds loop, so neither can fall silent by reaching its end.
    const int id = AudioEngine::play("level.wav", true, 1.0f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_TRUE(MusicPlayer::getInstance()->play("trackA.wav", true));
    frame();
    MusicPlayer::getInstance()->pause();
    AudioEngine::pause(id);
    const std::vector<float> paused = frames(3);
    // Compared with exact zero, so a pause may leave no fading tail.
    EXPECT_EQ(rms(paused, 0, paused.size()), 0.0);

    AudioEngine::resume(id);
    MusicPlayer::getInstance()->resume();
    // The music alone reaches at most 0.5 / sqrt(2) = 0.354, so passing 0.5 needs the effect back
    // as well.
    EXPECT_GT(rms(frame(), 0, 2 * kBlock), 0.5);

    AudioEngine::onEnterBackground();
    const std::vector<float> background = frames(3);
    EXPECT_EQ(rms(background, 0, background.size()), 0.0);
    AudioEngine::onEnterForeground();
    EXPECT_GT(rms(frame(), 0, 2 * kBlock), 0.5);
}

TEST_F(Mixer, AStoppedEffectEndsAtOnce) {
    const int id = AudioEngine::play("level.wav", false, 1.0f);
    // Only one of the file's 12 blocks is used up here, so the silence that follows is due to
    // stop().
    frame();
    AudioEngine::stop(id);
    const std::vector<float> after = frames(2);
    EXPECT_EQ(rms(after, 0, after.size()), 0.0);
}

TEST_F(Mixer, AMonoFileAtHalfTheRateKeepsItsDurationOnBothChannels) {
    ASSERT_NE(AudioEngine::play("mono22k.wav"), AudioEngine::INVALID_AUDIO_ID);
    const std::vector<float> all = frames(20);
    const auto sounding = soundingFrames(all);
    // The file holds 4410 frames; played without rate conversion they would last 0.1 s instead of
    // filling 8820 output frames.
    EXPECT_NEAR(double(sounding.second - sounding.first), 0.2 * kRate, 4.0);
    for (size_t i = 0; i < all.size(); i += 2) ASSERT_EQ(all[i], all[i + 1]) << i;
    EXPECT_NEAR(rms(all, 0, size_t(2 * 0.2 * kRate)), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(Mixer, MusicLoopsAtThePlayersVolumeAndFollowsAFadeBlockByBlock) {
    MusicPlayer* music = MusicPlayer::getInstance();
    ASSERT_TRUE(music->play("trackA.wav", true));
    music->setVolume(1.0f);
    // Past the track's half-second length: the loop keeps it sounding without a gap.
    const std::vector<float> looped = frames(45);
    for (int b = 0; b < 45; ++b)
        EXPECT_NEAR(rms(looped, size_t(2 * b * kBlock), size_t(2 * (b + 1) * kBlock)), 0.5 / std::sqrt(2.0), 0.02) << b;

    // A fade from one track to the other, as the sound manager steps the volume each frame.
    std::vector<double> envelope;
    for (int b = 10; b >= 0; --b) {
        // Set before the block is mixed, so that same block must already have the new level.
        music->setVolume(b / 10.0f);
        envelope.push_back(rms(frame(), 0, 2 * kBlock));
    }
    // Replaces trackA while the volume is still 0, where the fade out left it.
    ASSERT_TRUE(music->play("trackB.wav", true));
    for (int b = 0; b <= 10; ++b) {
        music->setVolume(b / 10.0f);
        envelope.push_back(rms(frame(), 0, 2 * kBlock));
    }
    for (size_t i = 0; i < envelope.size(); ++i) {
        // Entries 0 to 10 fade out and 11 to 21 fade in. Entry 3 is step 7, expecting 0.7 * 0.354
        // = 0.247, and entry 14 is step 3.
        const int step = i <= 10 ? 10 - int(i) : int(i) - 11;
        EXPECT_NEAR(envelope[i], step / 10.0 * 0.5 / std::sqrt(2.0), 0.02) << i;
    }
    music->stop();
    EXPECT_EQ(rms(frame(), 0, 2 * kBlock), 0.0);
}

TEST_F(Mixer, MusicThatCannotBeStreamedIsSilent) {
    const std::string dir = audiotest::fixtureDir();
    ASSERT_TRUE(MusicPlayer::getInstance()->play("trackA.wav", true));
    // trackA is sounding first, so the silence at the end also shows that it does not carry on.
    frame();
    ASSERT_TRUE(writeSine(dir + "gone.wav", kRate, 2, 300.0f, 0.5f, 0.5f));
    ASSERT_TRUE(MusicPlayer::getInstance()->play("gone.wav", true));
    // The file must exist for play() to succeed and be gone before the next block is mixed.
    ASSERT_EQ(std::remove((dir + "gone.wav").c_str()), 0);
    EXPECT_EQ(rms(frames(3), 0, 2 * 3 * kBlock), 0.0);
}

} // namespace
