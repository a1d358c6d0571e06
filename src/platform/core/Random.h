#pragma once
// Random integers for game code. Seeded per engine start; tests may fix the seed.
#include <cstdint>

class Random {
public:
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static void InitState(uint32_t seed);
};
