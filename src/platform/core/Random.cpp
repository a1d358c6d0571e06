/*
 * Draws from one generator, made and seeded from std::random_device on first use and shared by
 * every call.
 */
#include "platform/core/Random.h"

#include <random>

#include "platform/core/UniformDraw.h"

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Int takes both ends as inclusive: Range(0, 3) draws from 0 to 2.
    return UniformDraw::Int(Generator(), minInclusive, maxExclusive - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return UniformDraw::Real(Generator(), minInclusive, maxInclusive);
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
