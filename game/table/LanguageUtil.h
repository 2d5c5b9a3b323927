#pragma once
// The font file of a language: the Chinese texts need fonts of their own.
#include <string>

#include "framework/ui/QLLanguageManager.h"

class LanguageUtil {
public:
    // The font of the language in the player's settings.
    static std::string getTTFPath();
    // Languages the game does not support get the English font.
    static std::string getTTFPathByType(quillo2d::QLLanguageType type);
};
