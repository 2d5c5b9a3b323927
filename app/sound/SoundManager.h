#pragma once
// What the game wants to hear, by name, and the table of sound files. Render thread only.
#include <string>

#include "app/sound/SoundTypes.h"

namespace quillo2d {
class QLDateTimer;
}

class SoundManager {
public:
    static void playMapBGM();  // fades to the map music
    static void playGameBGM(); // the game music at once, no fade
    static void stopMapBGM();  // stops whatever music plays
    static void preloadEffects();

    static void playButtonEffect();
    // One deal sound per 0.09 s at most: cards dealt in a burst make one sound.
    static void playDealEffect();
    static void playTurnEffect();
    static void playWinEffect();
    static void playFailEffect();
    static void playEffect(SoundEffect effect);
    static void playComboEffects() {}

    // "" for a number outside the table.
    static std::string fileWithSoundBackground(SoundBackground background);
    static std::string fileWithSoundEffect(SoundEffect effect);

    // The deal throttle counts from now (the library load; tests).
    static void resetDealTime();

private:
    // Steady clock, so a clock change cannot silence the deal sound.
    static quillo2d::QLDateTimer* m_deltaDealTime;
};
