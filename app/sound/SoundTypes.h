#pragma once
// The game's music tracks and sound effects by number.

typedef int SoundBackground;
typedef int SoundEffect;

constexpr SoundBackground kSoundBackgroundNone = 0;
constexpr SoundBackground kSoundBackgroundMap = 1;
constexpr SoundBackground kSoundBackgroundGame = 2;

constexpr SoundEffect kSoundEffectButton = 1;
constexpr SoundEffect kSoundEffectDeal = 2;
constexpr SoundEffect kSoundEffectTurn = 3;
constexpr SoundEffect kSoundEffectWin = 4;
constexpr SoundEffect kSoundEffectFail = 5;
