/*
 * Turns the UI's pictures, triangles and text into quads for the renderer. BeginCanvas sets
 * screenSpace_, which the later calls read, so it has to come before the graphics of its canvas.
 * Picture, Triangle and Text build quads in a local space, and each ends in the private Draw,
 * which either converts the quad to window pixels or passes it on with its matrix.
 */
#include "platform/ui/RendererPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Quad.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"

void RendererPainter::BeginCanvas(const Canvas& canvas) { screenSpace_ = canvas.screenSpace(); }

// Maps three corners and rebuilds a rectangle from them: the two edge lengths become the size and
// the x edge's direction becomes the angle.
Quad RendererPainter::ToScreen(const Quad& local, const Matrix4x4& toWorld) {
    Vector2 origin = toWorld.MultiplyPoint3x4({local.min.x, local.min.y, 0}).xy();
    const Vector2 alongX = toWorld.MultiplyPoint3x4({local.min.x + local.size.x, local.min.y, 0}).xy();
    const Vector2 alongY = toWorld.MultiplyPoint3x4({local.min.x, local.min.y + local.size.y, 0}).xy();
    Vector2 ex = alongX - origin;
    const Vector2 ey = alongY - origin;
    Quad out = local;
    // A negative cross product means the mapping mirrors. With x scaled by -1, a quad 10 wide and
    // 5 tall at the origin gets ex (-10, 0) and ey (0, 5), a product of -50; it then starts at
    // (-10, 0) with ex (10, 0) and its u swapped.
    if (ex.x * ey.y - ex.y * ey.x < 0) {
        // Mirrored by a negative scale: the same rectangle from its other corner, picture flipped.
        origin = alongX;
        ex = -ex;
        std::swap(out.uvMin.x, out.uvMax.x);
    }
    out.min = origin;
    out.size = {ex.magnitude(), ey.magnitude()};
    out.rotation = std::atan2(ex.y, ex.x) * Mathf::Rad2Deg;
    // The rotation has to turn about the mapped corner held in min, hence the zero pivot.
    out.pivot = {0, 0};
    out.z = 0;
    return out;
}

void RendererPainter::Draw(const Quad& local, const Matrix4x4& toWorld) {
    if (screenSpace_) {
        renderer_.DrawQuad2D(ToScreen(local, toWorld));
    } else {
        renderer_.DrawQuadInWorld(toWorld, local);
    }
}

void RendererPainter::Picture(const Sprite* sprite, const Rect& local, Vector2 uvMin, Vector2 uvMax,
                              const Matrix4x4& toWorld, Color color) {
    Quad q;
    q.min = local.min();
    q.size = local.size();
    if (sprite) q.texture = sprite->texture();
    q.color = color;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    Draw(q, toWorld);
}

void RendererPainter::Triangles(const Sprite* sprite, const std::vector<UiVertex>& vertices, const Matrix4x4& toWorld,
                                Color color) {
    // Strips one pixel tall on screen; a world-space canvas has no pixels, so a fixed fine step.
    const float pixel = screenSpace_ ? toWorld.MultiplyVector({0, 1, 0}).magnitude() : 0.f;
    // At a canvas scale of 2, one unit covers two pixels, so strips are 0.5 units tall. A scale of
    // zero takes the fixed step too, which avoids dividing by zero.
    const float stripHeight = pixel > 0 ? 1 / pixel : 0.5f;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) Triangle(sprite, &vertices[i], stripHeight, toWorld, color);
}

void RendererPainter::Triangle(const Sprite* sprite, const UiVertex* v, float stripHeight, const Matrix4x4& toWorld,
                               Color color) {
    const Vector2 a = v[0].position.xy(), b = v[1].position.xy(), c = v[2].position.xy();
    // The picture's straight map from position to uv, read off two edges.
    const Vector2 ab = b - a, ac = c - a;
    // Twice the signed area; a triangle with practically none is skipped, since uvAt divides by
    // it.
    const float det = ab.x * ac.y - ab.y * ac.x;
    if (std::fabs(det) < 1e-9f) return;
    // s and t are the weights along ab and ac: at b they are 1 and 0, giving the second vertex's
    // uv. The formula also holds outside the triangle, where strip corners can fall.
    const auto uvAt = [&](Vector2 p) {
        const Vector2 d = p - a;
        const float s = (d.x * ac.y - d.y * ac.x) / det, t = (ab.x * d.y - ab.y * d.x) / det;
        return v[0].uv + (v[1].uv - v[0].uv) * s + (v[2].uv - v[0].uv) * t;
    };
    const float low = std::min({a.y, b.y, c.y}), high = std::max({a.y, b.y, c.y});
    for (float y = low; y < high; y += stripHeight) {
        const float top = std::min(y + stripHeight, high);
        const float mid = (y + top) / 2;
        // Where the three edges cross the strip's middle line.
        float left = INFINITY, right = -INFINITY;
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            // Skips edges with both ends on one side of the middle line, and level edges, which
            // would divide by zero. For (0,0), (4,0), (0,4) and a strip from 0 to 1, the line at
            // 0.5 is crossed at x 0 and 3.5.
            if ((p.y - mid) * (q.y - mid) > 0 || p.y == q.y) continue;
            const float x = p.x + (q.x - p.x) * (mid - p.y) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (!(right > left)) continue;
        Quad strip;
        strip.min = {left, y};
        strip.size = {right - left, top - y};
        if (sprite) strip.texture = sprite->texture();
        strip.color = color;
        strip.uvMin = uvAt(strip.min);
        strip.uvMax = uvAt(strip.min + strip.size);
        Draw(strip, toWorld);
    }
}

void RendererPainter::Text(const LaidRun& run, const std::string& font, Vector2 topLeft, const Matrix4x4& toWorld,
                           Color color) {
    // Glyphs are made at the size they show on screen and mapped back into the label's space.
    const float scale = screenSpace_ ? toWorld.MultiplyVector({0, 1, 0}).magnitude() : 1.f;
    if (scale <= 0) return;
    TextDraw line;
    line.text = run.text;
    line.font = font;
    line.size = static_cast<float>(run.size) * scale;
    line.bold = run.style.bold;
    line.italic = run.style.italic;
    line.color = color;
    line.origin = topLeft * scale;
    std::vector<Quad> glyphs;
    FontLibrary::Get().AppendQuads(line, glyphs);
    // Undoes the enlargement of size and origin. Text of size 24 on a canvas scaled by 1.5 is made
    // at 36, shrunk by 1/1.5 here and enlarged again by toWorld, so glyphs land pixel for pixel.
    const Matrix4x4 fromScaled = toWorld * Matrix4x4::TRS({}, Quaternion::identity(), {1 / scale, 1 / scale, 1});
    for (const Quad& g : glyphs) Draw(g, fromScaled);
}
