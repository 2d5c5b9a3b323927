/*
 * Plays short generated tones through the effect engine and the music player and checks their
 * states, ids, volumes and log lines. The files are written once for the suite and found by plain
 * name through a search path. Sound time moves only when a test calls step(), which updates both
 * players in small frames, so lengths can be tested without waiting. Both players are static,
 * shared state, so each test ends them afterwards and brings the engine back to the foreground. An
 * id whose sound has ended or been stopped is expected to report the Error state.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioFixtureFiles.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

using engine::AudioEngine;
using engine::MusicPlayer;
using State = AudioEngine::AudioState;

namespace {

constexpr float kToneSeconds = 0.5f;
constexpr float kFrameDt = 1.0f / 60.0f;

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = audiotest::fixtureDir();
        ASSERT_TRUE(audiotest::writeTone(dir + "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kToneSeconds));
        ASSERT_TRUE(audiotest::writeTone(dir + "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kToneSeconds));
        // The game's music tracks are MP3.
        ASSERT_TRUE(audiotest::writeTone(dir + "tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, kToneSeconds));
        audiotest::writeText(dir + "text.wav", "not a sound file at all, only words");
        audiotest::writeText(dir + "empty.ogg", "");
        // A real header whose data was cut away after the first bytes.
        ASSERT_TRUE(audiotest::writeTone(dir + "cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kToneSeconds));
        // In a plain WAV the RIFF header takes 12 bytes and the format chunk's own header 8, so 20
        // bytes stop just before the format fields, and there are no samples at all.
        ASSERT_EQ(::truncate((dir + "cut.wav").c_str(), 20), 0);
        // Lets the tests name files without a folder, as in "tone.wav".
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
    }

    void TearDown() override {
        AudioEngine::end();
        // A test that fails while in the background would otherwise leave the next one with time
        // standing still.
        AudioEngine::onEnterForeground();
        MusicPlayer::end();
    }

    // Advances both players by at least the given time, up to rounding. It moves in whole frames
    // of 1/60 s and can overshoot by about one, so the tests keep 0.1 s clear of a tone's end.
    static void step(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrameDt) {
            AudioEngine::update(kFrameDt);
            MusicPlayer::getInstance()->update(kFrameDt);
        }
    }
};

TEST_F(Sound, EffectsAnswerAnIdOrTheInvalidIdWithALogLine) {
    // The logged text is null for files that play and is read only in the failing branch.
    struct Case { const char* file; bool plays; const char* logged; } cases[] = {
        {"tone.wav", true, nullptr},
        {"tone.ogg", true, nullptr},
        {"missing.wav", false, "not found: missing.wav"},
        {"text.wav", false, "cannot decode audio file text.wav"},
        {"empty.ogg", false, "empty.ogg"},
        {"cut.wav", false, "cut.wav"},
        {"", false, "empty audio file name"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a line logged for an earlier file cannot satisfy this
        // one.
        engine::LogCapture capture;
        const int id = AudioEngine::play(c.file, false, 1.0f);
        if (c.plays) {
            EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID) << c.file;
            EXPECT_EQ(AudioEngine::getState(id), State::Playing) << c.file;
            EXPECT_NEAR(AudioEngine::getDuration(id), kToneSeconds, 0.01f) << c.file;
        } else {
            EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID) << c.file;
            EXPECT_TRUE(capture.contains(c.logged)) << c.file;
        }
    }
}

TEST_F(Sound, EffectIdsAreDistinctAndStopPauseResumeActOnOneSound) {
    const int a = AudioEngine::play("tone.wav", true, 0.5f);
    const int b = AudioEngine::play("tone.wav", false, 2.0f);
    // Two plays of the same file must get separate ids, or the calls below would act on both.
    ASSERT_NE(a, b);
    EXPECT_TRUE(AudioEngine::isLoop(a));
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 1.0f); // clamped

    AudioEngine::pause(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Paused);
    EXPECT_EQ(AudioEngine::getState(b), State::Playing);
    // The sound was paused before any step, so its place is 0; had time still run, it would now be
    // at about 0.1 s.
    step(0.1f);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(a), 0.0f); // a paused sound keeps its place
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Playing);

    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Error);
    EXPECT_EQ(AudioEngine::getState(b), State::Playing);
    // Ids that name nothing are ignored.
    AudioEngine::stop(AudioEngine::INVALID_AUDIO_ID);
    // The id's sound is gone, so resume must not bring it back to life.
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Error);
}

TEST_F(Sound, AnEffectEndsAtItsLengthUnlessItLoops) {
    const int once = AudioEngine::play("tone.ogg", false, 1.0f);
    const int looped = AudioEngine::play("tone.ogg", true, 1.0f);
    // About 0.4 s into a 0.5 s tone, so it must still be playing; the next step brings the total
    // to about 0.6 s, past its end.
    step(kToneSeconds - 0.1f);
    EXPECT_EQ(AudioEngine::getState(once), State::Playing);
    step(0.2f);
    EXPECT_EQ(AudioEngine::getState(once), State::Error);
    // About 2.1 s in all, more than four lengths of the tone. The position must still lie within
    // one length, which shows that it wraps around and does not keep growing.
    step(3 * kToneSeconds);
    EXPECT_EQ(AudioEngine::getState(looped), State::Playing);
    EXPECT_LT(AudioEngine::getCurrentTime(looped), kToneSeconds);
}

TEST_F(Sound, InTheBackgroundNoTimePassesForEffectsOrMusic) {
    const int id = AudioEngine::play("tone.wav", false, 1.0f);
    ASSERT_TRUE(MusicPlayer::getInstance()->play("tone.ogg", false));
    EXPECT_TRUE(AudioEngine::isActive());
    AudioEngine::onEnterBackground();
    EXPECT_FALSE(AudioEngine::isActive());
    // Twice the tone's length: if time passed in the background, both sounds would have ended by
    // now. The same step after the return to the foreground does end them.
    step(2 * kToneSeconds);
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    EXPECT_TRUE(MusicPlayer::getInstance()->isPlaying());
    AudioEngine::onEnterForeground();
    EXPECT_TRUE(AudioEngine::isActive());
    step(2 * kToneSeconds);
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    EXPECT_FALSE(MusicPlayer::getInstance()->isPlaying());
}

TEST_F(Sound, PreloadReportsAndUncacheStopsTheFilesSounds) {
    // The flag starts as the opposite of each expected answer: false before the file that loads,
    // true before the missing one. So each check also proves that the callback ran before preload
    // returned.
    bool loaded = false;
    AudioEngine::preload("tone.wav", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    AudioEngine::preload("missing.wav", [&](bool ok) { loaded = ok; });
    EXPECT_FALSE(loaded);
    AudioEngine::preload("tone.ogg");

    const int wav = AudioEngine::play("tone.wav");
    const int ogg = AudioEngine::play("tone.ogg");
    // Works by file, not by id: the sound from tone.wav stops while the one from tone.ogg plays
    // on.
    AudioEngine::uncache("tone.wav");
    EXPECT_EQ(AudioEngine::getState(wav), State::Error);
    EXPECT_EQ(AudioEngine::getState(ogg), State::Playing);

    AudioEngine::end();
    EXPECT_FALSE(AudioEngine::isInitialized());
    EXPECT_FALSE(AudioEngine::isActive());
    EXPECT_EQ(AudioEngine::getState(ogg), State::Error);
    EXPECT_NE(AudioEngine::play("tone.ogg"), AudioEngine::INVALID_AUDIO_ID); // starts again on use
}

TEST_F(Sound, MusicFollowsPlayPauseResumeAndStop) {
    MusicPlayer* music = MusicPlayer::getInstance();
    EXPECT_FALSE(music->isPlaying());
    music->resume(); // nothing to resume
    EXPECT_FALSE(music->isPlaying());

    ASSERT_TRUE(music->play("tone.mp3", true));
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    EXPECT_EQ(music->getState(), MusicPlayer::State::Paused);
    EXPECT_FALSE(music->isPlaying());
    music->resume();
    EXPECT_TRUE(music->isPlaying());
    // Three lengths of the tone, so a track that did not loop would have stopped.
    step(3 * kToneSeconds); // looping music plays on
    EXPECT_TRUE(music->isPlaying());

    music->stop();
    EXPECT_EQ(music->getState(), MusicPlayer::State::Stopped);
    // Pausing a stopped track must not mark it as paused, or the resume after it would start the
    // track again.
    music->pause();
    music->resume(); // a stopped track is not resumed
    EXPECT_FALSE(music->isPlaying());

    // A file that cannot be read replaces the track and leaves the player stopped.
    ASSERT_TRUE(music->play("tone.wav", true));
    engine::LogCapture capture;
    EXPECT_FALSE(music->play("text.wav", true));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(capture.contains("cannot load music text.wav"));
}

TEST_F(Sound, MusicVolumeReadsBackAsSetWithinRange) {
    MusicPlayer* music = MusicPlayer::getInstance();
    // Expects the starting volume, so nothing an earlier test set may carry over past the end() in
    // TearDown.
    EXPECT_FLOAT_EQ(music->getVolume(), 1.0f);
    // Values outside 0 to 1 are pulled to the nearer end: 1.5 reads back as 1 and -0.5 as 0.
    struct Case { float set, read; } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        music->setVolume(c.set);
        EXPECT_FLOAT_EQ(music->getVolume(), c.read) << c.set;
    }
    music->setVolume(0.3f);
    // Comparisons with NaN are false, so a plain range check can let it through; the player must
    // keep the 0.3 set before.
    music->setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(music->getVolume(), 0.3f);
    ASSERT_TRUE(music->play("tone.ogg", false));
    EXPECT_FLOAT_EQ(music->getVolume(), 0.3f); // the volume outlives tracks
}

TEST_F(Sound, StoppedMusicKeepsItsDataUnlessReleased) {
    const std::string dir = audiotest::fixtureDir();
    // This test deletes its file, so it writes its own and leaves the suite's shared tones alone.
    ASSERT_TRUE(audiotest::writeTone(dir + "short.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kToneSeconds));
    MusicPlayer* music = MusicPlayer::getInstance();
    ASSERT_TRUE(music->preload("short.wav"));
    ASSERT_TRUE(music->play("short.wav", false));
    music->stop();
    // With the file gone from disk, the next play can only succeed from data still in memory.
    ASSERT_EQ(std::remove((dir + "short.wav").c_str()), 0);
    EXPECT_TRUE(music->play("short.wav", false)); // from the kept data
    // Passing true gives up the kept data as well, so the play after it has neither memory nor
    // file to use and fails.
    music->stop(true);
    EXPECT_FALSE(music->play("short.wav", false));
}

} // namespace
