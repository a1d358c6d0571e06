#include "platform/core/UniformDraw.h"

#include <cstdint>

namespace UniformDraw {
int Int(std::mt19937& generator, int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
    if (span == kOutcomes) return static_cast<int>(static_cast<std::int64_t>(lo) + generator());
    // Draws past the last whole multiple of the span are drawn again, so every value is as likely.
    const std::uint64_t limit = kOutcomes - kOutcomes % span;
    std::uint64_t draw = generator();
    while (draw >= limit) draw = generator();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Real(std::mt19937& generator, float lo, float hi) {
    if (hi <= lo) return lo;
    const float unit = static_cast<float>(generator() >> 8) * 0x1p-24f;  // 24 bits: a float's precision
    return lo + unit * (hi - lo);
}

double Real(std::mt19937& generator, double lo, double hi) {
    if (hi <= lo) return lo;
    const std::uint64_t high = generator() >> 5;
    const std::uint64_t low = generator() >> 6;
    const double unit = static_cast<double>((high << 26) | low) * 0x1p-53;  // 53 bits: a double's precision
    return lo + unit * (hi - lo);
}
}  // namespace UniformDraw
