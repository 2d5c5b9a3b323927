#pragma once
// The one music and effect player: one background track at a time with a frame-by-frame fade
// between tracks, short effects, the player's two sound switches, and pause and resume with the
// application. Render thread only; the Java side's two entries hand their work over to it.
#include <jni.h>

#include <string>
#include <vector>

#include "app/sound/SoundTypes.h"
#include "engine/base/Ref.h"

namespace quillo2d {
class QLEvent;
}

class SoundEngine : public engine::Ref {
public:
    static const int INVALID_AUDIO_ID;

    // Created on first use.
    static SoundEngine* sharedInstance();
    // Only when it exists, so a query never creates the player.
    static SoundEngine* getInstance();
    // Releases the player and shuts the engine's effect and music players down.
    static void end();

    void playBackground(SoundBackground background, bool loop, float volume);
    void fadeToBackground(SoundBackground background, float volume);
    void stopBackground();
    bool isPlayingBackground() const;
    void setBackgroundVolume(float volume);
    float getBackgroundVolume() const;
    void preloadBackground(SoundBackground background);
    void unloadBackground(SoundBackground) {}

    void startFadingSound();
    void stopFadingSound();
    bool isFading() const { return m_isFading; }

    // The effect's audio id, or INVALID_AUDIO_ID.
    int playEffect(SoundEffect effect, bool loop, float volume);
    void stopEffect(int audioID);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);

    static void appResignActive();
    static void appResumeActvie();
    void resignActive();
    void resumeActvie();
    bool isActive() const { return m_isActive; }

    void pauseBackground();
    void resumeBackground();
    void pauseLoopEffects();
    void resumeLoopEffects();

    void adDidShow(quillo2d::QLEvent* event);
    void adDidDismiss(quillo2d::QLEvent* event);
    bool isDisplayingVideoAds() const { return m_isShowingVideoAd; }
    bool isOtherAudioPlaying() const;

    SoundBackground getWantedBackground() const { return m_wantedBackground; }
    SoundBackground getPlayingBackground() const { return m_playingBackground; }
    int getMusicMarker() const { return m_musicMarker; }
    const std::vector<int>& getLoopingEffects() const { return m_loopingEffects; }

private:
    SoundEngine();
    ~SoundEngine() override;

    void fadeStep(float dt);
    void playFadingSound(SoundBackground background);
    void stopMusic();
    static bool isMusicOn();
    static bool isEffectOn();

    bool m_isActive = true;
    bool m_isShowingVideoAd = false;
    SoundBackground m_wantedBackground = kSoundBackgroundNone;
    SoundBackground m_playingBackground = kSoundBackgroundNone;
    int m_musicMarker = -1;
    bool m_isFading = false;
    SoundBackground m_fadeTargetBackground = kSoundBackgroundNone;
    float m_fadeTargetVolume = 0.0f;
    std::vector<int> m_loopingEffects;
};

// The Java side's sound class.
extern "C" {
JNIEXPORT void JNICALL Java_Sound_SoundEngine_jniResignActive(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_Sound_SoundEngine_jniResumeActvie(JNIEnv* env, jclass clazz);
}
