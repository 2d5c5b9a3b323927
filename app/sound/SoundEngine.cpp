/*
 * Plays one music track and the sound effects, and keeps enough state to restore them after a
 * pause. The wanted track is the one last asked for, the playing track is the one last started,
 * and the marker tells whether the music player has a track to pause or resume. The first two
 * differ during a fade: fadeStep lowers the volume to zero, switches the track and raises the
 * volume again. Trips to the background and video ads share the same pause and resume methods, and
 * resumeBackground uses that state to choose between continuing, restarting and stopping.
 */
#include "app/sound/SoundEngine.h"

#include <algorithm>

#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/RenderThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/core/QLNumber.h"

using engine::AudioEngine;
using engine::MusicPlayer;

const int SoundEngine::INVALID_AUDIO_ID = AudioEngine::INVALID_AUDIO_ID;

namespace {
const char* const kFadeKey = "SoundEngine.fade";
SoundEngine* g_instance = nullptr;
} // namespace

SoundEngine* SoundEngine::sharedInstance() {
    // A failed allocation gives null, so callers test the result. The reference from new belongs
    // to g_instance and is given up in end().
    if (!g_instance) g_instance = new (std::nothrow) SoundEngine();
    return g_instance;
}

SoundEngine* SoundEngine::getInstance() { return g_instance; }

void SoundEngine::end() {
    if (g_instance) {
        SoundEngine* player = g_instance;
        // Cleared before the release, so getInstance() no longer hands out the player while it is
        // being destroyed. The player goes before the engine's audio is shut down, as its
        // destructor may still have a fade to unschedule.
        g_instance = nullptr;
        player->release();
    }
    AudioEngine::end();
    MusicPlayer::end();
}

SoundEngine::SoundEngine() = default;

// The scheduler does not retain its targets: a fade still scheduled would step a freed player.
SoundEngine::~SoundEngine() { stopFadingSound(); }

// Missing settings count as switched off, here and for the effects.
bool SoundEngine::isMusicOn() {
    AppSettings* settings = DataManager::sharedAppSettings();
    return settings && settings->getIsBackgroundSoundOn();
}

bool SoundEngine::isEffectOn() {
    AppSettings* settings = DataManager::sharedAppSettings();
    return settings && settings->getIsEffectSoundOn();
}

void SoundEngine::stopMusic() {
    MusicPlayer::getInstance()->stop(false);
    // An invalid marker means there is no track to pause or resume. The wanted and playing tracks
    // are left to the caller, because not every caller clears both.
    m_musicMarker = INVALID_AUDIO_ID;
}

void SoundEngine::playBackground(SoundBackground background, bool loop, float volume) {
    if (background == kSoundBackgroundNone) {
        stopBackground();
        return;
    }
    // With the music off the request is dropped and the wanted track keeps its old value;
    // fadeToBackground records it even then.
    if (!isMusicOn()) return;
    m_wantedBackground = background;
    if (background == m_playingBackground && m_musicMarker != INVALID_AUDIO_ID) {
        // The track plays already, perhaps faded half-way toward another one: it takes over now
        // at the asked volume.
        stopFadingSound();
        setBackgroundVolume(volume);
        return;
    }
    const std::string file = SoundManager::fileWithSoundBackground(background);
    if (file.empty()) return;
    m_playingBackground = background;
    // A fade left running would change the volume again on its next step or switch to its own
    // target. The volume is set before play, so the track starts at the asked level.
    stopFadingSound();
    m_musicMarker = background;
    setBackgroundVolume(volume);
    MusicPlayer::getInstance()->play(file, loop);
}

void SoundEngine::fadeToBackground(SoundBackground background, float volume) {
    // The track already plays at the asked volume, so there is nothing to fade and a running fade
    // is cancelled.
    if (background == m_playingBackground && quillo2d::QLNumber::isFloatEqual(getBackgroundVolume(), volume)) {
        stopFadingSound();
        return;
    }
    // Recorded before the switch is checked, so a later resumeBackground with the music on can
    // start this track.
    m_wantedBackground = background;
    if (background != kSoundBackgroundNone && !isMusicOn()) return;
    // A running fade is redirected just by changing its target, since startFadingSound does
    // nothing while one is scheduled. If the map track has faded to 0.4 on its way to the game
    // track and the map is asked for again at 1.0, the next step starts raising it from 0.4.
    m_fadeTargetBackground = background;
    m_fadeTargetVolume = volume;
    startFadingSound();
}

void SoundEngine::stopBackground() {
    stopFadingSound();
    m_wantedBackground = kSoundBackgroundNone;
    m_playingBackground = kSoundBackgroundNone;
    stopMusic();
}

bool SoundEngine::isPlayingBackground() const { return MusicPlayer::getInstance()->isPlaying(); }

void SoundEngine::setBackgroundVolume(float volume) { MusicPlayer::getInstance()->setVolume(volume); }

float SoundEngine::getBackgroundVolume() const { return MusicPlayer::getInstance()->getVolume(); }

void SoundEngine::preloadBackground(SoundBackground background) {
    const std::string file = SoundManager::fileWithSoundBackground(background);
    if (!file.empty()) MusicPlayer::getInstance()->preload(file);
}

void SoundEngine::startFadingSound() {
    // The flag mirrors the scheduler entry: one entry at most is added, and it is removed only if
    // it was added.
    if (m_isFading) return;
    m_isFading = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { fadeStep(dt); }, this, 0.0f,
                                                              false, kFadeKey);
}

void SoundEngine::stopFadingSound() {
    if (!m_isFading) return;
    m_isFading = false;
    engine::Director::getInstance()->getScheduler()->unschedule(kFadeKey, this);
}

// The volume moves by dt per step, one unit per second: a fade from 1.0 takes a second down, one
// step to switch the track, and a second up to 1.0.
void SoundEngine::fadeStep(float dt) {
    const float volume = getBackgroundVolume();
    if (m_fadeTargetBackground != m_playingBackground) {
        if (volume > 0.0f) {
            setBackgroundVolume(std::max(volume - dt, 0.0f));
        } else {
            // This step only switches the track. playFadingSound makes the target the playing
            // track, so the next step goes on to the part below that raises the volume.
            playFadingSound(m_fadeTargetBackground);
        }
        return;
    }
    const float target = m_fadeTargetVolume;
    float next = volume;
    if (volume < target) {
        // The clamp keeps a long frame from overshooting: at 0.95 with a target of 1.0, a dt of
        // 0.1 gives 1.0 and not 1.05.
        next = std::min(volume + dt, target);
    } else if (volume > target) {
        next = std::max(volume - dt, target);
    }
    setBackgroundVolume(next);
    if (quillo2d::QLNumber::isFloatEqual(getBackgroundVolume(), target)) stopFadingSound();
}

// Reached at volume zero. The new track starts silent and the fade stays scheduled to raise it;
// for no track, or with the music switched off during the fade, everything stops here.
void SoundEngine::playFadingSound(SoundBackground background) {
    if (background != kSoundBackgroundNone && isMusicOn()) {
        m_playingBackground = background;
        const std::string file = SoundManager::fileWithSoundBackground(background);
        if (!file.empty()) {
            m_musicMarker = background;
            MusicPlayer::getInstance()->play(file, true);
        }
        return;
    }
    stopFadingSound();
    // When only the switch stopped the music, the wanted track is kept, so it can start again once
    // the music is back on.
    if (background == kSoundBackgroundNone) m_wantedBackground = kSoundBackgroundNone;
    m_playingBackground = kSoundBackgroundNone;
    stopMusic();
}

int SoundEngine::playEffect(SoundEffect effect, bool loop, float volume) {
    if (!isEffectOn()) return INVALID_AUDIO_ID;
    const std::string file = SoundManager::fileWithSoundEffect(effect);
    if (file.empty()) return INVALID_AUDIO_ID;
    const int id = AudioEngine::play(file, loop, volume);
    // Only looping effects are remembered, because they are the ones paused and resumed with the
    // application; a one-shot effect is left to end by itself.
    if (id != INVALID_AUDIO_ID && loop) m_loopingEffects.push_back(id);
    return id;
}

void SoundEngine::stopEffect(int audioID) {
    if (audioID == INVALID_AUDIO_ID) return;
    AudioEngine::stop(audioID);
    m_loopingEffects.erase(std::remove(m_loopingEffects.begin(), m_loopingEffects.end(), audioID),
                           m_loopingEffects.end());
}

void SoundEngine::preloadEffect(SoundEffect effect) {
    const std::string file = SoundManager::fileWithSoundEffect(effect);
    if (!file.empty()) AudioEngine::preload(file);
}

void SoundEngine::unloadEffect(SoundEffect effect) {
    const std::string file = SoundManager::fileWithSoundEffect(effect);
    if (!file.empty()) AudioEngine::uncache(file);
}

void SoundEngine::appResignActive() {
    // Uses the existing player only, so a trip to the background does not create one.
    if (g_instance) g_instance->resignActive();
}

void SoundEngine::appResumeActvie() {
    if (g_instance) g_instance->resumeActvie();
}

void SoundEngine::resignActive() {
    // A repeated call does not pause the sounds again, but still reaches the engine's audio.
    if (m_isActive) {
        m_isActive = false;
        pauseBackground();
        pauseLoopEffects();
    }
    if (AudioEngine::isInitialized()) AudioEngine::onEnterBackground();
}

void SoundEngine::resumeActvie() {
    if (m_isActive) return;
    m_isActive = true;
    // The engine's audio comes back before the music and the loops, the reverse of the order in
    // resignActive.
    if (AudioEngine::isInitialized()) AudioEngine::onEnterForeground();
    resumeBackground();
    resumeLoopEffects();
}

void SoundEngine::pauseBackground() {
    if (m_musicMarker != INVALID_AUDIO_ID) MusicPlayer::getInstance()->pause();
}

void SoundEngine::resumeBackground() {
    // Music switched off while paused: the held track is stopped and forgotten instead of being
    // resumed.
    if (!isMusicOn()) {
        if (m_musicMarker != INVALID_AUDIO_ID) {
            stopFadingSound();
            m_wantedBackground = kSoundBackgroundNone;
            m_playingBackground = kSoundBackgroundNone;
            stopMusic();
        }
        return;
    }
    // The music stays paused under a video ad; adDidDismiss calls this method again after clearing
    // the flag.
    if (m_isShowingVideoAd) return;
    MusicPlayer* music = MusicPlayer::getInstance();
    // The held track is resumed only if it is still the wanted one. If a fade from map to game was
    // interrupted before the switch, the game track is started below instead. The same happens to
    // a track that does not play after resume.
    if (m_musicMarker != INVALID_AUDIO_ID && m_playingBackground == m_wantedBackground) {
        music->resume();
        if (music->isPlaying()) return;
    }
    const std::string file = SoundManager::fileWithSoundBackground(m_wantedBackground);
    if (m_wantedBackground == kSoundBackgroundNone || file.empty()) return;
    m_playingBackground = m_wantedBackground;
    if (m_isFading) {
        // The fade would have ended at its target: the track that replaces it starts there, not
        // at the faded-out volume with nothing left to raise it.
        stopFadingSound();
        setBackgroundVolume(m_fadeTargetVolume);
    }
    m_musicMarker = m_wantedBackground;
    music->play(file, true);
}

void SoundEngine::pauseLoopEffects() {
    for (int id : m_loopingEffects) AudioEngine::pause(id);
}

void SoundEngine::resumeLoopEffects() {
    if (m_loopingEffects.empty() || !isEffectOn()) return;
    for (int id : m_loopingEffects) {
        // Returning to the foreground while an ad is still showing must not bring the loops back,
        // so they are paused again.
        if (m_isShowingVideoAd) {
            AudioEngine::pause(id);
        } else {
            AudioEngine::resume(id);
        }
    }
}

void SoundEngine::adDidShow(quillo2d::QLEvent*) {
    m_isShowingVideoAd = true;
    pauseBackground();
    pauseLoopEffects();
}

void SoundEngine::adDidDismiss(quillo2d::QLEvent*) {
    // Cleared first, because both resume methods test it and would otherwise keep the sound
    // paused.
    m_isShowingVideoAd = false;
    resumeBackground();
    resumeLoopEffects();
}

bool SoundEngine::isOtherAudioPlaying() const { return false; }

// The Java side calls from its own threads; the player belongs to the render thread.
extern "C" JNIEXPORT void JNICALL Java_Sound_SoundEngine_jniResignActive(JNIEnv*, jclass) {
    engine::runOnRenderThread([] { SoundEngine::appResignActive(); });
}

extern "C" JNIEXPORT void JNICALL Java_Sound_SoundEngine_jniResumeActvie(JNIEnv*, jclass) {
    engine::runOnRenderThread([] { SoundEngine::appResumeActvie(); });
}
