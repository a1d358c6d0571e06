/*
 * Supplies the rectangle for the base collider: one routine makes the four corners, and both the
 * world bounds and the Box2D polygon start from them.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/schema/Schema.h"

void BoxCollider2D::Describe(Schema<BoxCollider2D>& s) {
    s.Inherit<Collider2D>();
    s.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::ValidateShape() const {
    if (!(size_.x > 0 && size_.y > 0)) throw FieldError("field 'size': both sides must be more than 0");
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::Outline(std::vector<Vector2>& points, float& radius) const {
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5).
    points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    radius = 0;
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<Vector2> corners;
    float radius = 0;
    Outline(corners, radius);
    AddPolygon(frame, corners);
}
