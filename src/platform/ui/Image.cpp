/*
 * Turns a sprite, the fill settings and the layout rectangle into geometry for the painter. Draw
 * takes one of two paths: a radial fill becomes triangles from RadialGeometry, anything else a
 * single rectangle from VisibleRect. Both cut the shape first and then look up its texture
 * coordinates over the full rectangle, so a fill crops the picture without squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/schema/Schema.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace {

// Texture coordinates follow the position across the whole rectangle, so a
// partly filled image shows the matching part of its picture.
struct UvMap {
    Rect r;
    Vector2 uvMin, uvMax;
    Vector2 operator()(Vector2 p) const {
        // Divides by the rectangle's size, so both users of the map turn away an empty rectangle
        // before building it.
        return {uvMin.x + (p.x - r.x) / r.width * (uvMax.x - uvMin.x), uvMin.y + (p.y - r.y) / r.height * (uvMax.y - uvMin.y)};
    }
    UiVertex Vertex(Vector2 p) const { return {Vector3(p), (*this)(p)}; }
};

// Where a ray from the centre at `angle` leaves the rectangle.
Vector2 Boundary(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const float hw = r.width / 2, hh = r.height / 2;
    // Distance along the ray to the left or right edge, then to the top or bottom one; the nearer
    // is where it leaves. A ray parallel to a pair of edges counts as infinitely far from them. In
    // a 200 by 100 rectangle, angle 0 gives 100 and infinity: the middle of the right edge.
    const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    return c + d * std::min(tx, ty);
}

float OriginAngle(int fillOrigin) {
    switch (fillOrigin) {
        case 1: return 0;            // right
        case 2: return Mathf::PI / 2;      // top
        case 3: return Mathf::PI;          // left
        default: return -Mathf::PI / 2;    // bottom
    }
}

}  // namespace

void Image::Describe(Schema<Image>& s) {
    s.Inherit<Graphic>();
    s.Field("sprite", &Image::sprite);
    s.Field("imageType", &Image::imageType);
    s.Field("fillMethod", &Image::fillMethod);
    s.Field("fillOrigin", &Image::fillOrigin);
    s.Field("fillAmount", &Image::fillAmount);
    s.Field("fillClockwise", &Image::fillClockwise);
    s.Operation("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!r || !sprite) return;
    // With the anchors together the parent's size adds nothing, so sizeDelta alone is the size.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = sprite->size();
}

Vector2 Image::uvMin() const { return sprite ? sprite->uvMin() : Vector2{0, 0}; }
Vector2 Image::uvMax() const { return sprite ? sprite->uvMax() : Vector2{1, 1}; }

bool Image::VisibleRect(Rect& local, Vector2& uvLow, Vector2& uvHigh) const {
    const RectTransform* rt = rectTransform();
    if (!rt || radial()) return false;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float amount = imageType == ImageType::Filled ? std::clamp(fillAmount, 0.f, 1.f) : 1.f;
    if (amount <= 0) return false;
    local = r;
    // Width 200 from x -100 at amount 0.25: origin 0 keeps -100 to -50, origin 1 keeps 50 to 100
    // and the last quarter of the picture.
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        local.width = r.width * amount;
        if (fillOrigin == 1) local.x = r.xMax() - local.width;
    } else if (imageType == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        local.height = r.height * amount;
        if (fillOrigin == 1) local.y = r.yMax() - local.height;
    }
    const UvMap uv{r, uvMin(), uvMax()};
    uvLow = uv(local.min());
    uvHigh = uv(local.max());
    return true;
}

std::vector<UiVertex> Image::RadialGeometry() const {
    std::vector<UiVertex> out;
    const RectTransform* rt = rectTransform();
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (!rt || amount <= 0) return out;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return out;
    const UvMap uv{r, uvMin(), uvMax()};
    // Angles grow anticlockwise with y up, so a clockwise sweep subtracts.
    const float sign = fillClockwise ? -1.f : 1.f;
    const float start = OriginAngle(fillOrigin);
    const float sweep = amount * 2 * Mathf::PI;
    // The edge points of the swept wedge: its two ends and every corner in between,
    // by how far into the sweep they lie.
    std::vector<float> along = {0, sweep};
    const float corner = std::atan2(r.height, r.width);
    for (float c : {corner, Mathf::PI - corner, -Mathf::PI + corner, -corner}) {
        // Distance from the start in the direction of the sweep, wrapped into one turn. Clockwise
        // from the bottom of a square, the corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn, so a
        // half fill keeps two of them and makes three triangles.
        float d = std::fmod((c - start) * sign, 2 * Mathf::PI);
        if (d < 0) d += 2 * Mathf::PI;
        // The ends are already in the list; a corner exactly on one would add a triangle with no
        // area.
        if (d > 0 && d < sweep) along.push_back(d);
    }
    std::sort(along.begin(), along.end());
    const Vector2 centre = r.center();
    for (size_t i = 1; i < along.size(); ++i) {
        out.push_back(uv.Vertex(centre));
        out.push_back(uv.Vertex(Boundary(r, start + sign * along[i - 1])));
        out.push_back(uv.Vertex(Boundary(r, start + sign * along[i])));
    }
    return out;
}

void Image::Draw(UiPainter& painter) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Matrix4x4 toWorld = rt->layoutToWorld();
    if (radial()) {
        const std::vector<UiVertex> vertices = RadialGeometry();
        if (!vertices.empty()) painter.Triangles(sprite.get(), vertices, toWorld, drawColor());
        return;
    }
    Rect local;
    Vector2 low, high;
    if (VisibleRect(local, low, high)) painter.Picture(sprite.get(), local, low, high, toWorld, drawColor());
}
