/*
 * All draws share one generator, seeded from the system on first use, so InitState repeats a
 * sequence only if the draws come in the same order.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
