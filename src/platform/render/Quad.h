#pragma once
// One textured, tinted rectangle: what sprites, particles, glyphs and UI
// pictures are all drawn as.
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Texture;

struct Quad {
    Vector2 min;   // lower-left corner: pixels on screen, local units in the world
    Vector2 size;
    float z = 0;   // local depth, for quads drawn in the world
    std::shared_ptr<const Texture> texture;  // none: a plain colour
    Color color = Color::white();
    Vector2 uvMin{0, 0};  // texture coordinates of the lower-left corner
    Vector2 uvMax{1, 1};  // and of the upper-right one
    float rotation = 0;   // degrees counter-clockwise about the pivot
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the rectangle
};
