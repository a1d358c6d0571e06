// The palette shuffle and the per-thread generators behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <thread>
#include <vector>

#include "construction/MyExtensions.h"
#include "construction/ThreadSafeRandom.h"
#include "platform/math/Color.h"

// Tests the in-place shuffle and the generator it draws from. The shuffle takes its numbers from
// the calling thread's generator, so the tests can tell whether it drew by comparing that
// generator's state before and after. The rest covers how often each order comes up, the seed
// arithmetic, one generator per thread and the range of a draw.
TEST(Shuffle, ShortListsDrawNothing) {
    // A copy, not a reference: a reference would change along with the generator and the
    // comparisons below would prove nothing.
    const ThreadSafeRandom::Generator before = ThreadSafeRandom::ThisThreadsRandom();
    std::vector<int> none;
    std::vector<Color> one{Color(1, 0, 0)};
    MyExtensions::Shuffle(none);
    MyExtensions::Shuffle(one);
    EXPECT_EQ(one.front(), Color(1, 0, 0));
    EXPECT_TRUE(before == ThreadSafeRandom::ThisThreadsRandom()) << "no number was drawn";
    std::vector<int> two{1, 2};
    MyExtensions::Shuffle(two);
    // The state is compared, not the list, since a fair shuffle may leave two elements in their
    // old order.
    EXPECT_FALSE(before == ThreadSafeRandom::ThisThreadsRandom()) << "a list of two draws";
}

TEST(Shuffle, EveryOrderOfThreeComesUpAboutEquallyOften) {
    constexpr int kRuns = 60000;
    std::map<std::array<int, 3>, int> seen;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> v{0, 1, 2};
        MyExtensions::Shuffle(v);
        ++seen[{v[0], v[1], v[2]}];
    }
    // Must come before the sum: an order that never occurred has no entry in the map, so its share
    // of chi2 would be missing.
    ASSERT_EQ(seen.size(), 6u) << "all six orders occur";
    // Chi-square with 5 degrees of freedom: 20.5 is the 0.1 % tail.
    double chi2 = 0;
    // 10000 a piece; an order seen 10100 times adds 100 * 100 / 10000 = 1 to chi2.
    const double expected = kRuns / 6.0;
    for (const auto& [order, count] : seen) chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 20.5);
}

TEST(Shuffle, KeepsTheElements) {
    std::vector<Color> palette{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0), Color(0, 1, 1)};
    std::vector<Color> shuffled = palette;
    MyExtensions::Shuffle(shuffled);
    // The five colours are all different, so a count of one each shows none was lost or doubled.
    for (const Color& c : palette) EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), c), 1);
}

TEST(ThreadSafeRandomTest, SeedIsMillisecondsTimes31PlusTheThreadNumberWrapping) {
    EXPECT_EQ(ThreadSafeRandom::Seed(1000, 1), 31001u);
    EXPECT_EQ(ThreadSafeRandom::Seed(0, 7), 7u);
    // 2^32 / 31 rounded up: the product wraps past 2^32.
    EXPECT_EQ(ThreadSafeRandom::Seed(138547333, 2), static_cast<uint32_t>(138547333ull * 31 + 2));
    EXPECT_EQ(ThreadSafeRandom::Seed(0x1'0000'0001ull, 0), 31u) << "only the low 32 bits of the clock count";
}

TEST(ThreadSafeRandomTest, EachThreadHasItsOwnGenerator) {
    ThreadSafeRandom::Generator* mine = &ThreadSafeRandom::ThisThreadsRandom();
    EXPECT_EQ(mine, &ThreadSafeRandom::ThisThreadsRandom()) << "the same one on every call";
    ThreadSafeRandom::Generator* theirs = nullptr;
    uint32_t theirSeed = 0;
    std::thread other([&] {
        theirs = &ThreadSafeRandom::ThisThreadsRandom();
        // Copied while the thread still runs, because its generator need not outlive it; the join
        // makes both results readable here.
        theirSeed = theirs->seed();
    });
    other.join();
    EXPECT_NE(mine, theirs);
    EXPECT_NE(mine->seed(), theirSeed) << "thread numbers differ, so seeds made in the same millisecond differ too";
}

TEST(ThreadSafeRandomTest, DrawsStayBelowTheBound) {
    ThreadSafeRandom::Generator g(42);
    for (int i = 0; i < 1000; ++i) {
        const int k = g.Next(3);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 3);
    }
    EXPECT_EQ(g.Next(1), 0);
    // A bound of 0 has no number below it, and the answer is 0 instead of a failure.
    EXPECT_EQ(g.Next(0), 0);
}
