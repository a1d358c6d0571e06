/*
 * MipLevels starts at the full picture and steps down one level per Next, halving both sides until
 * 1 x 1, where Next returns false. The tests feed it small pictures with the same value in all
 * four channels, so one channel is enough to compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipLevels.h"

namespace {
// Texels of one channel value each (r = g = b = a), row after row.
std::vector<uint8_t> Image(const std::vector<int>& values) {
    std::vector<uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), 4, static_cast<uint8_t>(v));
    return rgba;
}

// Reads the first of the four bytes of each texel, in the current level's size, so it must be
// called again after each Next.
std::vector<int> Channel(const MipLevels& mip) {
    std::vector<int> out;
    for (int i = 0; i < mip.width() * mip.height(); ++i) out.push_back(mip.pixels()[i * 4]);
    return out;
}

TEST(MipLevelsTest, EachLevelIsTheRoundedMeanOfTheBlocksAbove) {
    // 4 x 2: blocks {10, 20, 30, 41} and {0, 0, 255, 255}.
    const auto image = Image({10, 20, 0, 0, 30, 41, 255, 255});
    MipLevels mip(image.data(), 4, 2);
    ASSERT_TRUE(mip.Next());
    EXPECT_EQ(mip.level(), 1);
    EXPECT_EQ(mip.width(), 2);
    EXPECT_EQ(mip.height(), 1);
    EXPECT_EQ(Channel(mip), (std::vector<int>{25, 128}));  // 101 / 4 = 25.25, 510 / 4 = 127.5
    ASSERT_TRUE(mip.Next());
    EXPECT_EQ(mip.level(), 2);
    // Level 1 gives (25 + 128) / 2 = 76.5, rounded up to 77. Averaging the eight original texels
    // would give 611 / 8 = 76.375 and so 76, which tells the two ways apart.
    EXPECT_EQ(Channel(mip), (std::vector<int>{77}));  // made from level 1, not from the picture
    EXPECT_FALSE(mip.Next()) << "1 x 1 is the last level";
}

TEST(MipLevelsTest, OddAndThinSizesHalveRoundingDownAndNeverBelowOne) {
    struct Case {
        int width, height;
        std::vector<int> texels;
        std::vector<std::pair<int, int>> sizes;
        std::vector<int> firstLevel;
    };
    // A side of 1 is averaged along the other alone: 5 x 1 gives (10 + 30) / 2 = 20 and (50 + 70)
    // / 2 = 60, and the odd fifth texel is dropped.
    const std::vector<Case> cases = {
        {3, 3, {0, 40, 200, 80, 120, 200, 200, 200, 200}, {{1, 1}}, {60}},  // the block that fits: 0, 40, 80, 120
        {5, 1, {10, 30, 50, 70, 90}, {{2, 1}, {1, 1}}, {20, 60}},
        {1, 4, {0, 100, 200, 250}, {{1, 2}, {1, 1}}, {50, 225}},
        {1, 1, {7}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto image = Image(c.texels);
        MipLevels mip(image.data(), c.width, c.height);
        std::vector<std::pair<int, int>> sizes;
        std::vector<int> first;
        // For a 1 x 1 picture the first Next already fails, so both lists stay empty.
        while (mip.Next()) {
            sizes.emplace_back(mip.width(), mip.height());
            if (mip.level() == 1) first = Channel(mip);
        }
        EXPECT_EQ(sizes, c.sizes) << c.width << " x " << c.height;
        EXPECT_EQ(first, c.firstLevel) << c.width << " x " << c.height;
    }
}
}  // namespace
