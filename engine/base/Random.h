#pragma once
// The process-wide 32-bit Mersenne twister every random choice of the game draws from. It is
// seeded once from the system's random device on first use; tests reseed it for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

std::mt19937& sharedRandomEngine();
void reseedSharedRandomEngine(uint32_t seed);

// One uniform integer draw in [a, b], both inclusive, with the standard distribution. A reversed
// range (which the distribution leaves undefined) answers a without drawing.
int randomInt(int a, int b);

// One uniform draw in [0, 1) from a single raw output: its top 24 bits, which a float holds
// exactly, so the answer can never round up to 1.
float randomFraction();

} // namespace engine
