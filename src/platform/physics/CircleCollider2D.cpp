/*
 * Supplies a disc to the base collider as one centre point plus a radius; the body's frame is
 * applied when the Box2D shape is built.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include "platform/schema/Schema.h"
#include "platform/physics/Frame2D.h"

void CircleCollider2D::Describe(Schema<CircleCollider2D>& s) {
    s.Inherit<Collider2D>();
    s.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::ValidateShape() const {
    if (!(radius_ > 0)) throw FieldError("field 'radius': must be more than 0");
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::Outline(std::vector<Vector2>& points, float& radius) const {
    points = {offset()};
    radius = radius_;
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame) {
    b2CircleShape shape;
    shape.m_p = ToB2(frame.Map(offset()));
    shape.m_radius = frame.MapRadius(radius_);
    // A scale of 0 on both axes maps the radius to 0, and then no fixture is made.
    if (shape.m_radius > 0) AddShape(shape);
}
