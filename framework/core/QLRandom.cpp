#include "framework/core/QLRandom.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/base/Random.h"

namespace quillo2d {

namespace {

constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;
constexpr float kHalf = 0.5f;
constexpr float kPercent = 100.0f;

int drawInt(int a, int b) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo == hi) return lo;
    std::uniform_int_distribution<int> distribution(lo, hi);
    return distribution(engine::sharedRandomEngine());
}

float drawFloat(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if (lo == hi) return lo;
    return lo + (hi - lo) * QLRandom::random0_1();
}

// centre +/- spread computed in 64 bits and clamped, so extreme arguments cannot overflow.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// The standard real distribution on this library keeps results below 1.0; the plain scaled
// draw does not, and the largest outputs give exactly 1.0.
float QLRandom::random0_1() { return static_cast<float>(engine::sharedRandomEngine()()) * kTwoToMinus32; }

bool QLRandom::randomBool() { return random0_1() >= kHalf; }

float QLRandom::randomPercent() { return random0_1() * kPercent; }

int QLRandom::randomIntBetween(int a, int b) { return drawInt(a, b); }

int QLRandom::randomIntRange(int centre, int spread) {
    return drawInt(clampToInt(static_cast<long long>(centre) - spread), clampToInt(static_cast<long long>(centre) + spread));
}

int QLRandom::randomInt(int n) { return drawInt(0, n); }

float QLRandom::randomFloatBetween(float a, float b) { return drawFloat(a, b); }

float QLRandom::randomFloatRange(float centre, float spread) { return drawFloat(centre - spread, centre + spread); }

float QLRandom::randomFloat(float x) { return drawFloat(0.0f, x); }

} // namespace quillo2d
