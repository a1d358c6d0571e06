#pragma once
// The smaller levels of a texture's mipmap chain, made on the CPU: each level
// halves the one above (rounding down, never below 1) and every texel is the
// rounded mean of the 2x2 block above it (an edge texel of an odd size takes
// the block that fits). A software GL spends more on its own mipmap pass (a
// blit program it compiles first) than this costs.
#include <cstdint>
#include <vector>

class MipLevels {
public:
    // `rgba` is width * height * 4 bytes; the first level made is the one below it.
    MipLevels(const uint8_t* rgba, int width, int height);

    // Makes the next level; false when the last one (1x1) was made before.
    bool Next();
    int level() const { return level_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return current_.data(); }

private:
    const uint8_t* above_;
    int aboveWidth_, aboveHeight_;
    int level_ = 0;
    int width_, height_;
    std::vector<uint8_t> current_, spare_;
};
