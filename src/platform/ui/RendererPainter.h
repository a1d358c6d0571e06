#pragma once
// Draws the UI through the renderer's overlay: a screen-space canvas as
// window-pixel quads over the world, a world-space canvas as quads placed in
// the world. Pictures and glyphs keep the rotation and scale of their
// elements; text is set at its size on screen, so a scaled canvas stays sharp.
#include "platform/ui/UiPainter.h"

class Renderer;
struct Quad;

class RendererPainter : public UiPainter {
public:
    explicit RendererPainter(Renderer& renderer) : renderer_(renderer) {}

    void BeginCanvas(const Canvas& canvas) override;
    void Picture(const Sprite* sprite, const Rect& local, Vector2 uvMin, Vector2 uvMax, const Matrix4x4& toWorld,
                 Color color) override;
    // The overlay draws rectangles only: a triangle goes as strips one screen
    // pixel tall, each a rectangle spanning the triangle at its middle.
    void Triangles(const Sprite* sprite, const std::vector<UiVertex>& vertices, const Matrix4x4& toWorld,
                   Color color) override;
    void Text(const LaidRun& run, const std::string& font, Vector2 topLeft, const Matrix4x4& toWorld,
              Color color) override;

    // A quad of an element's own space as a window-pixel quad: its corners
    // through `toWorld`, as a rotated rectangle (mirrored pictures flip their uv).
    static Quad ToScreen(const Quad& local, const Matrix4x4& toWorld);

private:
    void Draw(const Quad& local, const Matrix4x4& toWorld);
    void Triangle(const Sprite* sprite, const UiVertex* v, float stripHeight, const Matrix4x4& toWorld, Color color);

    Renderer& renderer_;
    bool screenSpace_ = true;
};
