/*
 * Asks the director again on each call, and a zero, negative or NaN scale becomes 1.
 */
#include "engine/media/ContentScale.h"

#include "engine/scene/Director.h"

namespace engine {

float contentScaleFactor() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace engine
