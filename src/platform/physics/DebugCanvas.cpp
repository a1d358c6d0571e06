/*
 * Draws into a memory buffer of packed pixels and writes it out as a PNG through SDL. Line cuts
 * its segment to a bounded span, walks it in steps of at most one pixel and hands the positions to
 * Plot, which drops those outside the picture. Pack, Pixel and the surface format in SavePng must
 * agree on the byte order.
 */
#include "platform/physics/DebugCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace {
// Clamping comes before the cast, so 1.7 gives 255 instead of wrapping; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

uint32_t Pack(Color c) {
    const uint8_t b[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    // Copying bytes rather than shifting keeps R first in memory on little- and big-endian
    // machines alike.
    uint32_t v;
    std::memcpy(&v, b, 4);
    return v;
}
}  // namespace

// Sizes below 1 become 1, so the buffer has at least one pixel. It is sized from the members,
// which must stay declared before pixels_.
DebugCanvas::DebugCanvas(int width, int height, Color background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, Pack(background)) {}

void DebugCanvas::Plot(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Pack(color);
}

// Unlike Plot this does no range test: x and y must lie inside the picture.
Color DebugCanvas::Pixel(int x, int y) const {
    uint8_t b[4];
    std::memcpy(b, &pixels_[static_cast<size_t>(y) * width_ + x], 4);
    return {b[0] / 255.f, b[1] / 255.f, b[2] / 255.f, b[3] / 255.f};
}

void DebugCanvas::Line(float x0, float y0, float x1, float y1, Color color) {
    // Lines far outside the picture are cut to a span around it first.
    const float limit = 4.f * static_cast<float>(std::max(width_, height_));
    // A NaN or infinity in one coordinate makes the sum non-finite, and such a value could not be
    // turned into a step count.
    if (!std::isfinite(x0 + y0 + x1 + y1)) return;
    const float dx = x1 - x0, dy = y1 - y0;
    float t0 = 0, t1 = 1;
    // Parametric clipping against four borders: a negative p enters across its border and raises
    // t0, a positive p leaves and lowers t1. With limit 400, a line from (-1000, 0) to (1000, 0)
    // gets t0 = 600/2000 = 0.3 and t1 = 1400/2000 = 0.7, so x runs from -400 to 400.
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x0 + limit, limit - x0, y0 + limit, limit - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // The line runs parallel to this border, so it is either wholly outside it or not cut
            // by it.
            if (q[i] < 0) return;
            continue;
        }
        const float r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    if (t0 > t1) return;
    const float ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
    // One step per pixel of the longer axis leaves no gaps: (0, 0) to (4, 2) takes 4 steps with y
    // = 0, 0, 1, 1, 2. A line of no length has 0 steps and plots one pixel.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(bx - ax), std::fabs(by - ay))));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps ? static_cast<float>(i) / steps : 0.f;
        Plot(static_cast<int>(std::floor(ax + (bx - ax) * t)), static_cast<int>(std::floor(ay + (by - ay) * t)), color);
    }
}

bool DebugCanvas::SavePng(const std::string& file) const {
    // The surface borrows the pixels instead of copying them, so freeing it leaves the buffer
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("debug drawing: " + std::string(SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) Log::Error("debug drawing: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}
