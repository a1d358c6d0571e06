/*
 * Builds a mipmap chain one level per Next call, keeping just two buffers that swap roles as
 * source and target. The first call reads the caller's pixels, which must stay valid until it
 * returns; later calls read the level made before. A 5x3 image gives 2x1, then 1x1, then false.
 */
#include "platform/render/MipLevels.h"

#include <algorithm>

MipLevels::MipLevels(const uint8_t* rgba, int width, int height)
    : above_(rgba), aboveWidth_(width), aboveHeight_(height), width_(width), height_(height) {}

bool MipLevels::Next() {
    if (width_ <= 1 && height_ <= 1) return false;
    // On the first call current_ is still empty, so swapping would replace the caller's pixels
    // with nothing. The buffers alternate, so a level's pixels are overwritten two calls later.
    if (level_ > 0) {
        // The level made last is the source of this one.
        std::swap(current_, spare_);
        above_ = spare_.data();
        aboveWidth_ = width_;
        aboveHeight_ = height_;
    }
    width_ = std::max(aboveWidth_ / 2, 1);
    height_ = std::max(aboveHeight_ / 2, 1);
    current_.resize(static_cast<size_t>(width_) * height_ * 4);
    const size_t stride = static_cast<size_t>(aboveWidth_) * 4;
    // A side of 1 above stays 1: both texels of the block are the same one.
    const size_t dx = aboveWidth_ > 1 ? 4 : 0;
    const size_t dy = aboveHeight_ > 1 ? stride : 0;
    uint8_t* out = current_.data();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = above_ + static_cast<size_t>(y) * 2 * stride;
        for (int x = 0; x < width_; ++x, out += 4) {
            const uint8_t* p = row + static_cast<size_t>(x) * 8;
            for (size_t c = 0; c < 4; ++c) {
                const unsigned sum = p[c] + p[c + dx] + p[c + dy] + p[c + dx + dy];
                // Adding 2 rounds to nearest: a sum of 2 gives 1, and four texels of 255 give 1022
                // / 4 = 255.
                out[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    ++level_;
    return true;
}
