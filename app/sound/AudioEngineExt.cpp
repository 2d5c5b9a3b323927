/*
 * Passes background and foreground trips on only when the engine's audio is initialized, and
 * answers isActive without creating a sound player.
 */
#include "app/sound/AudioEngineExt.h"

#include "app/sound/SoundEngine.h"
#include "engine/audio/AudioEngine.h"

void AudioEngineExt::resignActive() {
    if (engine::AudioEngine::isInitialized()) engine::AudioEngine::onEnterBackground();
}

void AudioEngineExt::resumeActvie() {
    if (engine::AudioEngine::isInitialized()) engine::AudioEngine::onEnterForeground();
}

bool AudioEngineExt::isActive() { return SoundEngine::getInstance() && engine::AudioEngine::isActive(); }
