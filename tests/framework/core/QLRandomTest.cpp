/*
 * Checks the random helpers against a reference generator instead of against fixed numbers. The
 * shared engine and a local std::mt19937 start from one seed, and each expected value is computed
 * from the reference as the helper draws from the shared engine. Tests finish by comparing the
 * next raw output of both, which exposes a helper that consumed more or fewer outputs than its
 * formula needs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "engine/base/Random.h"
#include "framework/core/QLRandom.h"

using quillo2d::QLRandom;

namespace {

constexpr uint32_t kSeed = 20261226;

// The shared generator and a reference twister start from the same seed.
class QLRandomDraws : public ::testing::Test {
protected:
    // The shared engine keeps its state between tests, so it is reseeded for each one. The
    // reference starts afresh by itself, since gtest builds a new fixture per test.
    void SetUp() override { engine::reseedSharedRandomEngine(kSeed); }

    int referenceInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_reference); }
    // Multiplies by 2^-32, so a raw 2147483648 gives 0.5. It takes exactly one output per call.
    float referenceUnit() { return static_cast<float>(m_reference()) * (1.0f / 4294967296.0f); }
    // Both generators are still in step.
    void expectInStep() { EXPECT_EQ(engine::sharedRandomEngine()(), m_reference()); }

    std::mt19937 m_reference{kSeed};
};

} // namespace

TEST_F(QLRandomDraws, FloatDrawsScaleOneRawOutput) {
    for (int i = 0; i < 100; ++i) {
        const float u = referenceUnit();
        EXPECT_EQ(QLRandom::random0_1(), u);
    }
    // The upper half of the unit range, 0.5 included, counts as true.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(QLRandom::randomBool(), referenceUnit() >= 0.5f);
    EXPECT_EQ(QLRandom::randomPercent(), referenceUnit() * 100.0f);
    // Swapped bounds are put in order first: 5 and 1 become a low end of 1 and a span of 4.
    EXPECT_EQ(QLRandom::randomFloatBetween(5.0f, 1.0f), 1.0f + 4.0f * referenceUnit());
    // A negative spread works like a positive one: 10 with -2 covers 8 to 12.
    EXPECT_EQ(QLRandom::randomFloatRange(10.0f, -2.0f), 8.0f + 4.0f * referenceUnit());
    EXPECT_EQ(QLRandom::randomFloat(-3.0f), -3.0f + 3.0f * referenceUnit());
    expectInStep();
}

TEST_F(QLRandomDraws, IntegerDrawsPutTheirBoundsInOrder) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, which lets one table hold
        // calls to different helpers.
        int (*draw)();
        int lo, hi;
    } cases[] = {
        {[] { return QLRandom::randomIntBetween(5, 1); }, 1, 5},
        {[] { return QLRandom::randomIntBetween(-4, 9); }, -4, 9},
        {[] { return QLRandom::randomIntRange(10, -3); }, 7, 13},
        {[] { return QLRandom::randomInt(5); }, 0, 5},
        {[] { return QLRandom::randomInt(-3); }, -3, 0},
        {[] { return QLRandom::randomInt(INT_MAX); }, 0, INT_MAX},
        // centre plus spread beyond the int range stays at the range's edge instead of overflowing
        {[] { return QLRandom::randomIntRange(INT_MAX, 1); }, INT_MAX - 1, INT_MAX},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 50; ++i) {
            const int value = c.draw();
            EXPECT_EQ(value, referenceInt(c.lo, c.hi)) << c.lo << ".." << c.hi;
        }
    }
    expectInStep();
}

// The reference draws nothing here, so a helper that used up an output for an empty span would
// fail the final step check.
TEST_F(QLRandomDraws, EqualBoundsAnswerTheBoundWithoutDrawing) {
    EXPECT_EQ(QLRandom::randomInt(0), 0);
    EXPECT_EQ(QLRandom::randomIntBetween(3, 3), 3);
    EXPECT_EQ(QLRandom::randomIntRange(4, 0), 4);
    EXPECT_EQ(QLRandom::randomFloatBetween(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(QLRandom::randomFloatRange(1.5f, 0.0f), 1.5f);
    EXPECT_EQ(QLRandom::randomFloat(0.0f), 0.0f);
    expectInStep();
}
