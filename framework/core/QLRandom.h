#pragma once
// Uniform draws over the engine's shared Mersenne twister, so every draw here advances the same
// sequence the rest of the game sees. Ranged draws put their bounds in order first; equal bounds
// answer the bound without touching the generator.
namespace quillo2d {

class QLRandom {
public:
    // One raw 32-bit output scaled by 2^-32 in single precision: the largest outputs give 1.0.
    static float random0_1();
    static bool randomBool();
    static float randomPercent();

    static int randomIntBetween(int a, int b);
    static int randomIntRange(int centre, int spread);
    static int randomInt(int n);

    static float randomFloatBetween(float a, float b);
    static float randomFloatRange(float centre, float spread);
    static float randomFloat(float x);
};

} // namespace quillo2d
