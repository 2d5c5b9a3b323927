/*
 * Both kinds of draw advance one shared generator, so reseeding it or adding a draw changes the
 * results that follow.
 */
#include "engine/base/Random.h"

#include "engine/base/Log.h"

namespace engine {

std::mt19937& sharedRandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void reseedSharedRandomEngine(uint32_t seed) { sharedRandomEngine().seed(seed); }

int randomInt(int a, int b) {
    if (b < a) {
        log("Warning: randomInt called with an empty range [%d, %d]", a, b);
        return a;
    }
    std::uniform_int_distribution<int> distribution(a, b);
    return distribution(sharedRandomEngine());
}

float randomFraction() {
    constexpr int kDroppedBits = 8;
    constexpr float kStep = 1.0f / 16777216.0f; // 2^-24
    // The largest shifted output, 16777215, times 2^-24 stays just below 1.
    return static_cast<float>(sharedRandomEngine()() >> kDroppedBits) * kStep;
}

} // namespace engine
