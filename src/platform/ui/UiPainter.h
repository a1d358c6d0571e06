#pragma once
// What the UI asks of the renderer: the canvas draws its graphics through
// this, in order, so a backend (the GL renderer, or a recorder in tests) only
// needs triangles and runs of text.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Rect.h"
#include "platform/text/TextLayout.h"

class Canvas;
class Sprite;

struct UiVertex {
    Vector3 position;  // in the element's own space
    Vector2 uv;        // 0..1 across the sprite's picture
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    // The graphics that follow belong to this canvas (screen-space or world-space).
    virtual void BeginCanvas(const Canvas& canvas) = 0;
    // A rectangle of an element's own space, showing the part uvMin..uvMax of the
    // sprite's picture (none: plain colour); `toWorld` maps that space to the world.
    virtual void Picture(const Sprite* sprite, const Rect& local, Vector2 uvMin, Vector2 uvMax,
                         const Matrix4x4& toWorld, Color color) = 0;
    // Triangles (three vertices each) of an element's own space, for shapes a
    // rectangle cannot make; the picture lies straight across the element (its
    // u follows x and its v follows y), as on an image.
    virtual void Triangles(const Sprite* sprite, const std::vector<UiVertex>& vertices, const Matrix4x4& toWorld,
                           Color color) = 0;
    // One run of a line of text; `topLeft` is the run's top-left corner in the
    // label's own space and `toWorld` maps that space to the world.
    virtual void Text(const LaidRun& run, const std::string& font, Vector2 topLeft, const Matrix4x4& toWorld,
                      Color color) = 0;
};
