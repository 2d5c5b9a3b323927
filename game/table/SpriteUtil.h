#pragma once
// A sprite from a sheet frame that never fails: screens build their pictures with it and a
// missing frame shows nothing instead of breaking the screen.
#include <string>

#include "engine/media/Sprite.h"

class SpriteUtil {
public:
    // An empty sprite when the name is empty or the frame cache lacks it.
    static engine::Sprite* createWithSpriteFrameName(const std::string& name);
};
