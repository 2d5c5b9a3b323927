// The sound player against the engine's headless effect and music players: the fade frame by
// frame, the switches, the deal throttle on a scripted clock, and the trips to the background.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/records/DataManager.h"
#include "app/sound/AudioEngineExt.h"
#include "app/sound/SoundEngine.h"
#include "app/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RenderThread.h"
#include "engine/scene/Scheduler.h"
#include "framework/core/QLDateTimer.h"
#include "engine/jni/JniHelper.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"
#include "support/ToneFile.h"
#include "support/StageTest.h"

using engine::AudioEngine;
using engine::MusicPlayer;

namespace {

// At 0.1 s a frame, a fade of one second changes the volume by 0.1 per frame, which keeps the
// expected numbers in the tests short.
constexpr float kFadeDt = 0.1f;

bool writeTone(const std::string& path, float seconds) {
    constexpr int kRate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(0.3f * static_cast<float>(i));
    return testsupport::writeMonoWav(path, samples, kRate);
}

// The seven sound files at the resource root; the music is plain WAV data, which the player
// takes whatever the name says.
const std::string& soundRoot() {
    // Both statics are set up on the first call, folder before files, and shared by the tests
    // after it; the sounds are written once per process.
    static testsupport::ScratchFolder folder("sound");
    static bool written = [] {
        testsupport::writeFile(folder.file("Sound/.keep"), "");
        bool ok = true;
        // writeTone stands left of && so that it runs even after an earlier failure; ok still
        // remembers that failure.
        for (const char* name : {"main.mp3", "game.mp3"}) ok = writeTone(folder.file(std::string("Sound/") + name), 3.0f) && ok;
        for (const char* name : {"button.wav", "deal.wav", "turn.wav", "win.wav", "fail.wav"})
            ok = writeTone(folder.file(std::string("Sound/") + name), 0.2f) && ok;
        return ok;
    }();
    EXPECT_TRUE(written);
    return folder.path();
}

class SoundEngineTest : public testsupport::StageTest {
protected:
    static void SetUpTestSuite() { testsupport::useFreshWritablePath(); }

    // The settings live on from test to test, so both switches are turned on again. Ending the
    // player and asking for it anew gives a player without a fade left from the previous test.
    void SetUp() override {
        StageTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(soundRoot());
        engine::FileUtils::getInstance()->setSearchPaths({});
        AppSettings* settings = DataManager::sharedAppSettings();
        settings->setIsBackgroundSoundOn(true);
        settings->setIsEffectSoundOn(true);
        SoundEngine::end();
        m_player = SoundEngine::sharedInstance();
    }

    // The player goes before the stage, because its fade is scheduled with the director's
    // scheduler. The clock source is dropped since the deal test installs one that refers to a
    // local variable.
    void TearDown() override {
        SoundEngine::end();
        quillo2d::QLDateTimer::setClockSource(nullptr);
        StageTest::TearDown();
    }

    static float volume() { return MusicPlayer::getInstance()->getVolume(); }
    static std::string track() {
        MusicPlayer* music = MusicPlayer::getInstance();
        return music->isPlaying() ? music->getFilename() : "";
    }
    // Takes the player as an argument so that the schedule can be asked about one that is already
    // gone; the pointer serves as a lookup key.
    static bool fadeScheduled(SoundEngine* player) {
        return director()->getScheduler()->isScheduled("SoundEngine.fade", player);
    }
    // Frames at the fade's dt until the fade ends (or a bound), recording the volume after each.
    std::vector<float> fadeFrames(int bound = 40) {
        // A full change of track needs 21 frames: ten down, one to start the track, ten up. The
        // bound of 40 is reached only if a fade gets stuck, and the trace then has 40 entries.
        std::vector<float> trace;
        for (int i = 0; i < bound && m_player->isFading(); ++i) {
            director()->mainLoop(kFadeDt);
            trace.push_back(volume());
        }
        return trace;
    }

    SoundEngine* m_player = nullptr;
};

TEST_F(SoundEngineTest, FileTableAndNumbersOutsideIt) {
    struct Case { int id; const char* background; const char* effect; } cases[] = {
        {0, "", ""}, {1, "Sound/main.mp3", "Sound/button.wav"}, {2, "Sound/game.mp3", "Sound/deal.wav"},
        {3, "", "Sound/turn.wav"}, {4, "", "Sound/win.wav"}, {5, "", "Sound/fail.wav"}, {6, "", ""}, {-1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundManager::fileWithSoundBackground(c.id), c.background) << c.id;
        EXPECT_EQ(SoundManager::fileWithSoundEffect(c.id), c.effect) << c.id;
    }
    EXPECT_EQ(m_player->playEffect(9, false, 1.0f), SoundEngine::INVALID_AUDIO_ID);
}

TEST_F(SoundEngineTest, FirstMapMusicFadesTheSilenceOutThenFadesTheTrackIn) {
    ASSERT_FLOAT_EQ(volume(), 1.0f);
    SoundManager::playMapBGM();
    EXPECT_TRUE(fadeScheduled(m_player));
    const std::vector<float> trace = fadeFrames();

    // Down by 0.1 a frame to 0, one frame that starts the track, then up by 0.1 to 1.
    size_t i = 0;
    float expected = 0.9f;
    // Subtracting 0.1 ten times in float may end at 0 or at a tiny remainder above it, so the
    // first exact 0 is at index 9 or 10.
    for (; i < trace.size() && trace[i] > 0.0f; ++i, expected -= kFadeDt) EXPECT_NEAR(trace[i], expected, 1e-4f) << i;
    EXPECT_GE(i, 9u);
    EXPECT_LE(i, 10u);
    ASSERT_LT(i + 1, trace.size());
    EXPECT_EQ(trace[i], 0.0f);
    EXPECT_EQ(trace[i + 1], 0.0f) << "the start frame keeps the faded-out volume";
    // Skips the zero frame and the start frame, leaving the ten rising steps 0.1 to 1.0.
    std::vector<float> rise(trace.begin() + static_cast<long>(i) + 2, trace.end());
    ASSERT_EQ(rise.size(), 10u);
    for (size_t k = 0; k < rise.size(); ++k) EXPECT_NEAR(rise[k], 0.1f * (k + 1), 1e-4f) << k;

    EXPECT_EQ(track(), "Sound/main.mp3");
    EXPECT_TRUE(MusicPlayer::getInstance()->isLoop());
    EXPECT_FALSE(m_player->isFading());
    EXPECT_FALSE(fadeScheduled(m_player));
    EXPECT_EQ(m_player->getPlayingBackground(), kSoundBackgroundMap);

    // Asked again while it plays at full volume: nothing to do.
    SoundManager::playMapBGM();
    EXPECT_FALSE(m_player->isFading());
}

TEST_F(SoundEngineTest, GameMusicDuringAFadeTakesOverAtFullVolume) {
    // Frames into the fade toward the map music: during the fade-out, on the start frame, and
    // during the fade-in.
    for (int framesIn : {3, 11, 14}) {
        // Each round needs a player without a fade and a music volume of 1. The volume belongs to
        // MusicPlayer, not to the new SoundEngine, so it is set separately.
        SoundEngine::end();
        m_player = SoundEngine::sharedInstance();
        MusicPlayer::getInstance()->setVolume(1.0f);
        SoundManager::playMapBGM();
        // The fade takes ten frames down, starts the track on the eleventh and rises from the
        // twelfth: 3 frames leave 0.7, and 14 reach about 0.3 on the way up.
        for (int i = 0; i < framesIn; ++i) director()->mainLoop(kFadeDt);
        ASSERT_TRUE(m_player->isFading()) << framesIn;
        SoundManager::playGameBGM();
        EXPECT_FALSE(m_player->isFading()) << framesIn;
        EXPECT_FALSE(fadeScheduled(m_player)) << framesIn;
        // 30 frames exceed the 21 of a whole fade, so a step left over from it would show in the
        // track or the volume.
        for (int i = 0; i < 30; ++i) director()->mainLoop(kFadeDt);
        EXPECT_EQ(track(), "Sound/game.mp3") << framesIn;
        EXPECT_FLOAT_EQ(volume(), 1.0f) << framesIn;
        EXPECT_EQ(m_player->getWantedBackground(), kSoundBackgroundGame) << framesIn;
    }
}

TEST_F(SoundEngineTest, GameMusicToMapMusicFadesDownThenUp) {
    SoundManager::playGameBGM();
    ASSERT_EQ(track(), "Sound/game.mp3");
    SoundManager::playMapBGM();
    const std::vector<float> trace = fadeFrames();
    EXPECT_EQ(trace.size(), 21u);
    EXPECT_EQ(track(), "Sound/main.mp3");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(SoundEngineTest, FadeToNoMusicFadesOutThenStops) {
    SoundManager::playGameBGM();
    // Fading to no music shares the downward half; the eleventh frame stops the player instead of
    // starting a track, so no rise follows.
    m_player->fadeToBackground(kSoundBackgroundNone, 1.0f);
    const std::vector<float> trace = fadeFrames();
    EXPECT_EQ(trace.size(), 11u) << "ten frames down, then the stop";
    EXPECT_EQ(MusicPlayer::getInstance()->getState(), MusicPlayer::State::Stopped);
    EXPECT_EQ(m_player->getMusicMarker(), SoundEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(m_player->getWantedBackground(), kSoundBackgroundNone);
    EXPECT_FALSE(fadeScheduled(m_player));
}

TEST_F(SoundEngineTest, AudioEngineNoticesWithoutAndWithAPlayer) {
    SoundEngine::end();
    EXPECT_FALSE(AudioEngineExt::isActive()) << "no player";
    AudioEngineExt::resignActive(); // no audio implementation yet: nothing to tell
    m_player = SoundEngine::sharedInstance();
    m_player->playEffect(kSoundEffectButton, false, 1.0f);
    EXPECT_TRUE(AudioEngineExt::isActive());
    AudioEngineExt::resignActive();
    EXPECT_FALSE(AudioEngineExt::isActive());
    AudioEngineExt::resumeActvie();
    EXPECT_TRUE(AudioEngineExt::isActive());
}

TEST_F(SoundEngineTest, SwitchesOffSilenceMusicAndEffects) {
    AppSettings* settings = DataManager::sharedAppSettings();
    settings->setIsBackgroundSoundOn(false);
    settings->setIsEffectSoundOn(false);
    SoundManager::playMapBGM();
    SoundManager::playGameBGM();
    EXPECT_FALSE(m_player->isFading());
    EXPECT_EQ(track(), "");
    EXPECT_EQ(m_player->getMusicMarker(), SoundEngine::INVALID_AUDIO_ID);
    for (SoundEffect effect = kSoundEffectButton; effect <= kSoundEffectFail; ++effect)
        EXPECT_EQ(m_player->playEffect(effect, false, 1.0f), SoundEngine::INVALID_AUDIO_ID) << effect;

    // Only the effect switch goes back on; the two are independent, so the effect sounds while the
    // music stays off.
    settings->setIsEffectSoundOn(true);
    const int id = m_player->playEffect(kSoundEffectTurn, true, 0.5f);
    ASSERT_NE(id, SoundEngine::INVALID_AUDIO_ID);
    // Looping effects are kept in a list until stopped. Stopping has to remove the id as well,
    // since the audio engine then answers Error for it.
    EXPECT_EQ(m_player->getLoopingEffects(), std::vector<int>{id});
    m_player->stopEffect(id);
    EXPECT_TRUE(m_player->getLoopingEffects().empty());
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::Error);
}

TEST_F(SoundEngineTest, DealSoundAtMostOncePerInterval) {
    int64_t nanoseconds = 5'000'000'000;
    quillo2d::QLDateTimer::setClockSource([&] { return nanoseconds; });
    // Restarts the interval on the scripted clock, so it has to follow the installation of the
    // clock source.
    SoundManager::resetDealTime();
    // Each step: milliseconds since the previous call, and whether it sounds.
    // The interval is 0.09 as a float, a little over 90 ms, so 90 ms exactly is still too soon.
    struct Step { int ms; bool sounds; } steps[] = {
        {50, false}, {41, true}, {50, false}, {50, true}, {100, true}, {89, false}, {1, false}, {1, true},
    };
    int lastId = m_player->playEffect(kSoundEffectButton, false, 1.0f);
    // A refused call does not restart the interval: 50 ms is too soon, 41 more make 91 and sound.
    // The same holds at the end, where 89 and 90 are refused and 91 sounds.
    for (const auto& step : steps) {
        nanoseconds += static_cast<int64_t>(step.ms) * 1'000'000;
        SoundManager::playDealEffect();
        // Ids count up, so a probe effect tells whether a sound started in between.
        const int probe = m_player->playEffect(kSoundEffectButton, false, 1.0f);
        // A deal that sounds takes one id and the probe another, a difference of 2; a refused one
        // leaves just the probe's 1.
        EXPECT_EQ(probe - lastId, step.sounds ? 2 : 1) << step.ms;
        lastId = probe;
    }
}

TEST_F(SoundEngineTest, ResignAndResumeFollowTheApplication) {
    SoundManager::playGameBGM();
    const int loop = m_player->playEffect(kSoundEffectTurn, true, 1.0f);
    SoundEngine::appResignActive();
    SoundEngine::appResignActive();
    EXPECT_FALSE(m_player->isActive());
    EXPECT_EQ(MusicPlayer::getInstance()->getState(), MusicPlayer::State::Paused);
    EXPECT_EQ(AudioEngine::getState(loop), AudioEngine::AudioState::Paused);
    EXPECT_FALSE(AudioEngine::isInForeground());

    SoundEngine::appResumeActvie();
    EXPECT_TRUE(m_player->isActive());
    EXPECT_EQ(track(), "Sound/game.mp3");
    EXPECT_EQ(AudioEngine::getState(loop), AudioEngine::AudioState::Playing);
    const float position = MusicPlayer::getInstance()->getCurrentTime();
    SoundEngine::appResumeActvie(); // already active: the track is not restarted
    EXPECT_FLOAT_EQ(MusicPlayer::getInstance()->getCurrentTime(), position);

    // Back with the music switched off meanwhile: the marker is cleared, the music stopped.
    SoundEngine::appResignActive();
    // The switch is read again on resume, so music turned off while away is not brought back and
    // the wanted track is reset to none.
    DataManager::sharedAppSettings()->setIsBackgroundSoundOn(false);
    SoundEngine::appResumeActvie();
    EXPECT_EQ(m_player->getMusicMarker(), SoundEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(MusicPlayer::getInstance()->getState(), MusicPlayer::State::Stopped);
    EXPECT_EQ(m_player->getWantedBackground(), kSoundBackgroundNone);
}

TEST_F(SoundEngineTest, ResumeDuringAFadeStartsTheWantedTrackAtTheFadesTarget) {
    SoundManager::playGameBGM();
    SoundManager::playMapBGM();
    for (int i = 0; i < 4; ++i) director()->mainLoop(kFadeDt); // game music fading out
    SoundEngine::appResignActive();
    MusicPlayer::getInstance()->stop(); // the platform dropped the paused track meanwhile
    // The fade is given up rather than continued from its 0.6, four steps down from 1.0: resume
    // starts the map music at the volume the fade was heading for.
    SoundEngine::appResumeActvie();
    EXPECT_FALSE(m_player->isFading());
    EXPECT_EQ(track(), "Sound/main.mp3");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(SoundEngineTest, EndUnschedulesTheFadeBeforeThePlayerGoes) {
    SoundManager::playMapBGM();
    ASSERT_TRUE(fadeScheduled(m_player));
    // Kept only as a key for the scheduler lookup; after end the pointer must not be dereferenced.
    SoundEngine* gone = m_player;
    SoundEngine::end();
    EXPECT_FALSE(fadeScheduled(gone));
    director()->mainLoop(kFadeDt); // would step a freed player
    EXPECT_EQ(SoundEngine::getInstance(), nullptr);
    SoundEngine::appResignActive(); // no player: nothing happens
    EXPECT_EQ(SoundEngine::getInstance(), nullptr);
    // Gives m_player a living player again, since end left it pointing at the deleted one.
    m_player = SoundEngine::sharedInstance();
}

TEST_F(SoundEngineTest, JavaThreadsHandTheEntriesToTheRenderThread) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    jclass sound = env->FindClass("Sound/SoundEngine");
    ASSERT_NE(sound, nullptr);
    // Binds the C++ entries to the Java class by hand. The const_casts are needed where
    // JNINativeMethod declares its name and signature as plain char pointers; ()V means no
    // arguments and no result.
    JNINativeMethod methods[] = {
        {const_cast<char*>("jniResignActive"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_Sound_SoundEngine_jniResignActive)},
        {const_cast<char*>("jniResumeActvie"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_Sound_SoundEngine_jniResumeActvie)},
    };
    ASSERT_EQ(env->RegisterNatives(sound, methods, 2), JNI_OK);
    env->DeleteLocalRef(sound);

    SoundManager::playGameBGM();
    // Resign has to come first, as resume needs a paused player to act on. In both rounds the
    // player's state before the frame equals resign, and after it the opposite.
    for (bool resign : {true, false}) {
        ASSERT_TRUE(engine::JniHelper::callStaticBooleanMethod("testsupport/SoundThreads", "callFromThreads", "(IZ)Z",
                                                               8, resign));
        // Eight calls leave eight entries: they are queued one by one, not merged. The one frame
        // below works through them, and the repeated notices change nothing more.
        EXPECT_EQ(engine::RenderThreadQueue::shared().pendingCount(), 8u);
        EXPECT_EQ(m_player->isActive(), resign) << "nothing changes before the next frame";
        EXPECT_EQ(MusicPlayer::getInstance()->isPlaying(), resign);
        frames(1);
        EXPECT_EQ(m_player->isActive(), !resign);
        EXPECT_EQ(MusicPlayer::getInstance()->isPlaying(), !resign);
    }
}

TEST_F(SoundEngineTest, JavaEntriesOnlyPostTheirWork) {
    SoundManager::playGameBGM();
    // Called with no environment and no class, which works because the entry uses neither and just
    // queues the notice.
    Java_Sound_SoundEngine_jniResignActive(nullptr, nullptr);
    EXPECT_TRUE(m_player->isActive()) << "nothing changes before the next frame";
    frames(1);
    EXPECT_FALSE(m_player->isActive());
    Java_Sound_SoundEngine_jniResumeActvie(nullptr, nullptr);
    EXPECT_FALSE(m_player->isActive());
    frames(1);
    EXPECT_TRUE(m_player->isActive());
}

} // namespace
