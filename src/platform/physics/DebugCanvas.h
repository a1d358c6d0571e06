#pragma once
// A small software picture for debug drawings: an RGBA buffer with straight
// lines and a PNG writer (SDL2_image), so a drawing can be saved on a machine
// with no display and no GL.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class DebugCanvas {
public:
    DebugCanvas(int width, int height, Color background);

    int width() const { return width_; }
    int height() const { return height_; }
    // A one-pixel line between pixel positions (origin top-left), clipped to the picture.
    void Line(float x0, float y0, float x1, float y1, Color color);
    Color Pixel(int x, int y) const;
    // False, with the reason logged, when the file cannot be written.
    bool SavePng(const std::string& file) const;

private:
    void Plot(int x, int y, Color color);

    int width_, height_;
    std::vector<uint32_t> pixels_;  // R, G, B, A bytes in memory order
};
