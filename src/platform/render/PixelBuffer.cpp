/*
 * Reads single pixels and block means as colours in 0 to 1, giving the clear colour where there is
 * no image.
 */
#include "platform/render/PixelBuffer.h"

#include <algorithm>

Color PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Four bytes per pixel, rows in sequence: in an image 4 wide, (2, 1) starts at byte (1 * 4 +
    // 2) * 4 = 24.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Color PixelBuffer::Average(int x, int y, int w, int h) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    // A block wholly outside the image, or with no size, stops here before the division by a zero
    // pixel count.
    if (x1 <= x0 || y1 <= y0) return Color::clear();
    double sum[4] = {};
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            const uint8_t* p = &rgba[(static_cast<size_t>(j) * width + i) * 4];
            for (int k = 0; k < 4; ++k) sum[k] += p[k];
        }
    }
    // Counts just the pixels left after clipping, so x = -2 with w = 5 averages three columns and
    // the outside does not darken the result. The 255 brings bytes to 0 to 1.
    const double n = static_cast<double>(x1 - x0) * (y1 - y0) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n),
            static_cast<float>(sum[3] / n)};
}
