#include "engine/base/Random.h"

namespace engine {

std::mt19937& sharedRandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void reseedSharedRandomEngine(uint32_t seed) { sharedRandomEngine().seed(seed); }

} // namespace engine
