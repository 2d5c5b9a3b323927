/*
 * Turns named requests into track and effect numbers and passes them to the shared SoundEngine,
 * which comes back here for the file behind a number. The on and off switches are checked in the
 * player, not here. The only state is the deal sound's time stamp, which limits how often that
 * sound is requested.
 */
#include "app/sound/SoundManager.h"

#include "app/sound/SoundEngine.h"
#include "framework/core/QLDateTimer.h"

namespace {
// 0.09 as a float: the interval the deal sound has always kept.
constexpr double kDealEffectInterval = static_cast<double>(0.09f);
} // namespace

quillo2d::QLDateTimer* SoundManager::m_deltaDealTime = nullptr;

void SoundManager::playMapBGM() {
    if (SoundEngine* player = SoundEngine::sharedInstance()) player->fadeToBackground(kSoundBackgroundMap, 1.0f);
}

void SoundManager::playGameBGM() {
    if (SoundEngine* player = SoundEngine::sharedInstance()) player->playBackground(kSoundBackgroundGame, true, 1.0f);
}

void SoundManager::stopMapBGM() {
    if (SoundEngine* player = SoundEngine::sharedInstance()) player->stopBackground();
}

void SoundManager::preloadEffects() {
    SoundEngine* player = SoundEngine::sharedInstance();
    if (!player) return;
    // The loop relies on the effect numbers running without a gap from button to fail; an effect
    // numbered outside that range would not be preloaded.
    for (SoundEffect effect = kSoundEffectButton; effect <= kSoundEffectFail; ++effect) player->preloadEffect(effect);
    player->preloadBackground(kSoundBackgroundMap);
    player->preloadBackground(kSoundBackgroundGame);
}

void SoundManager::playEffect(SoundEffect effect) {
    if (SoundEngine* player = SoundEngine::sharedInstance()) player->playEffect(effect, false, 1.0f);
}

void SoundManager::playButtonEffect() { playEffect(kSoundEffectButton); }
void SoundManager::playTurnEffect() { playEffect(kSoundEffectTurn); }
void SoundManager::playWinEffect() { playEffect(kSoundEffectWin); }
void SoundManager::playFailEffect() { playEffect(kSoundEffectFail); }

void SoundManager::playDealEffect() {
    // Called for every dealt card, so the throttled path allocates nothing: the stamp is moved
    // forward in place.
    quillo2d::QLDateTimer now;
    if (m_deltaDealTime) {
        const double elapsed = now.timeIntervalSinceDate(m_deltaDealTime);
        // A refused call leaves the stamp alone, so a steady burst still sounds at intervals. With
        // the stamp at 0 s, a card at 0.05 s is silent, one at 0.10 s plays and moves the stamp
        // there, and one at 0.15 s is silent again.
        if (elapsed < kDealEffectInterval) return;
        m_deltaDealTime->addSeconds(elapsed);
    } else {
        // With no stamp yet, the first deal sounds at once.
        m_deltaDealTime = new (std::nothrow) quillo2d::QLDateTimer(&now);
    }
    playEffect(kSoundEffectDeal);
}

void SoundManager::resetDealTime() {
    quillo2d::QLDateTimer* stamp = new (std::nothrow) quillo2d::QLDateTimer();
    // The new stamp is made before the old one is released, so a failed allocation keeps the
    // throttle working with the old stamp.
    if (!stamp) return;
    if (m_deltaDealTime) m_deltaDealTime->release();
    m_deltaDealTime = stamp;
}

std::string SoundManager::fileWithSoundBackground(SoundBackground background) {
    switch (background) {
    case kSoundBackgroundMap: return "Sound/main.mp3";
    case kSoundBackgroundGame: return "Sound/game.mp3";
    // The player takes an empty name as nothing to load or play.
    default: return "";
    }
}

std::string SoundManager::fileWithSoundEffect(SoundEffect effect) {
    switch (effect) {
    case kSoundEffectButton: return "Sound/button.wav";
    case kSoundEffectDeal: return "Sound/deal.wav";
    case kSoundEffectTurn: return "Sound/turn.wav";
    case kSoundEffectWin: return "Sound/win.wav";
    case kSoundEffectFail: return "Sound/fail.wav";
    default: return "";
    }
}
