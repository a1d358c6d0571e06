#include "platform/physics/EdgeCollider2D.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_common.h>

#include <algorithm>
#include <string>

#include "platform/schema/Schema.h"
#include "platform/physics/Frame2D.h"

void EdgeCollider2D::Describe(Schema<EdgeCollider2D>& s) {
    s.Inherit<Collider2D>();
    s.Field("points", &EdgeCollider2D::points_);
}

void EdgeCollider2D::ValidateShape() const {
    if (points_.size() < 2) throw FieldError("field 'points': an edge needs at least 2 points");
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if ((points_[i + 1] - points_[i]).magnitude() <= b2_linearSlop) {
            throw FieldError("field 'points': points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                             " are closer than " + std::to_string(b2_linearSlop) + " units");
        }
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::Outline(std::vector<Vector2>& points, float& radius) const {
    points.clear();
    for (Vector2 p : points_) points.push_back(p + offset());
    radius = 0;
}

namespace {
// A one-sided chain; Box2D makes its solid side the right-hand side of the walk.
void MakeChain(b2ChainShape& chain, const std::vector<b2Vec2>& v) {
    const b2Vec2 before = v[0] - (v[1] - v[0]);
    const b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
    chain.CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
}
}  // namespace

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<b2Vec2> v;
    for (Vector2 p : points_) {
        const b2Vec2 q = ToB2(frame.Map(p + offset()));
        if (v.empty() || b2DistanceSquared(q, v.back()) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    if (v.size() < 2) return;
    b2ChainShape forward, backward;
    MakeChain(forward, v);
    AddShape(forward);
    std::reverse(v.begin(), v.end());
    MakeChain(backward, v);
    AddShape(backward);
}
