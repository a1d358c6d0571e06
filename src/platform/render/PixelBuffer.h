#pragma once
// RGBA pixels read back from a frame, row 0 at the bottom so that (x, y)
// matches screen positions (origin bottom-left, y up).
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Color At(int x, int y) const;
    // Mean colour of the block [x, x + w) x [y, y + h), clipped to the image:
    // what picture checks compare, so edge smoothing never decides a test.
    Color Average(int x, int y, int w, int h) const;
};
