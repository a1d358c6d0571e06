#include "platform/core/UniformDraw.h"

#include <cmath>
#include <cstdint>

namespace {
// The generator's numbers over [0, 1): as many 32-bit draws as the type's
// precision needs, summed in the type itself, and kept below 1.
template <typename Real, int kDraws>
Real Canonical(std::mt19937& generator) {
    Real sum = 0;
    Real weight = 1;
    for (int k = 0; k < kDraws; ++k) {
        sum += static_cast<Real>(generator()) * weight;
        weight *= static_cast<Real>(4294967296.0);
    }
    const Real unit = sum / weight;
    return unit >= Real(1) ? std::nextafter(Real(1), Real(0)) : unit;
}
}  // namespace

namespace UniformDraw {
// One 32-bit draw times the count, the high half taken; low halves below the
// count's remainder are drawn again, so every value is as likely.
int Int(std::mt19937& generator, int lo, int hi) {
    if (hi < lo) return lo;  // (an empty range draws nothing; a single value draws once, as the library does)
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo) + 1u;
    if (span == 0) return static_cast<int>(static_cast<std::uint32_t>(lo) + generator());  // the whole int range
    std::uint64_t product = static_cast<std::uint64_t>(generator()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(generator()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(product >> 32));
}

float Real(std::mt19937& generator, float lo, float hi) {
    if (hi < lo) return lo;
    return Canonical<float, 1>(generator) * (hi - lo) + lo;
}

double Real(std::mt19937& generator, double lo, double hi) {
    if (hi < lo) return lo;
    return Canonical<double, 2>(generator) * (hi - lo) + lo;
}
}  // namespace UniformDraw
