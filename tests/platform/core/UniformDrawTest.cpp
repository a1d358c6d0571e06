/*
 * Draws from UniformDraw and from the standard library's distributions side by side, on two
 * generators started alike, and wants equal results at every step. That comparison is compiled for
 * libstdc++ alone; the range checks run with any standard library, on one fixed seed, so a failure
 * can be repeated.
 */
#include "platform/core/UniformDraw.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

// The draws must be the desktop library's own, number for number: the desktop's
// runs and the replays recorded on it depend on them, and the web build gets
// the same numbers only through these.
namespace {

#if defined(__GLIBCXX__)
TEST(UniformDraw, DrawsWhatTheDesktopsStandardLibraryDraws) {
    // The widest range spans 4294967294, more than an int holds, and {3, 3} has a single value to
    // give.
    const std::vector<std::pair<int, int>> ranges = {{0, 1}, {0, 2}, {-5, 5}, {0, 6}, {1, 100}, {0, 1000003},
                                                     {-2147483647, 2147483647}, {3, 3}, {0, 1 << 30}};
    for (unsigned seed : {1u, 20260101u, 4242u}) {
        // The generators must also be used up at the same rate: a draw taking one number more or
        // fewer than the library's would put the later ones out of step.
        std::mt19937 ours(seed), theirs(seed);
        for (int i = 0; i < 20000; ++i) {
            const auto [lo, hi] = ranges[static_cast<size_t>(i) % ranges.size()];
            ASSERT_EQ(UniformDraw::Int(ours, lo, hi), std::uniform_int_distribution<int>(lo, hi)(theirs))
                << "seed " << seed << ", draw " << i << " in [" << lo << ", " << hi << "]";
            ASSERT_EQ(UniformDraw::Real(ours, -2.5f, 7.f), std::uniform_real_distribution<float>(-2.5f, 7.f)(theirs))
                << "seed " << seed << ", draw " << i;
            ASSERT_EQ(UniformDraw::Real(ours, 0.25, 3.0), std::uniform_real_distribution<double>(0.25, 3.0)(theirs))
                << "seed " << seed << ", draw " << i;
        }
    }
}
#endif

TEST(UniformDraw, StaysInItsRangeAndReachesBothEnds) {
    std::mt19937 generator(9);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = UniformDraw::Int(generator, -3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        low = low || v == -3;
        high = high || v == 3;
        const float f = UniformDraw::Real(generator, 1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LT(f, 2.f);
    }
    EXPECT_TRUE(low && high);
    // A reversed range gives its first argument; the standard distribution requires lo <= hi.
    EXPECT_EQ(UniformDraw::Int(generator, 5, 2), 5);
    EXPECT_EQ(UniformDraw::Int(generator, 4, 4), 4);
    EXPECT_EQ(UniformDraw::Real(generator, 4.f, 4.f), 4.f);
}

}  // namespace
