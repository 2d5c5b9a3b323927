#include "engine/media/ContentScale.h"

namespace engine {

float contentScaleFactor() { return 1.0f; }

} // namespace engine
