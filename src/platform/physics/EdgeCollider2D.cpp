#include "platform/physics/EdgeCollider2D.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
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
        // This measures the points as authored; BuildShapes tests the distance again after
        // mapping, which may change it.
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
// How far a floor may lean and still be one: its top faces up within 60 degrees.
constexpr float kFloorFacing = 0.5f;
// Where the line bends by 45 degrees or more, a body on the next segment can have its
// centre beyond this segment's line while it still overlaps it: there the underside
// takes part in the collision of what rides on top, and is kept.
constexpr float kSharpBend = 0.7071f;

// The solid sides of one segment of a walk: Box2D's chain along the walk collides
// on its right-hand side, the chain along the reversed walk on the left.
struct SegmentSides {
    bool right = true;
    bool left = true;
};

// Height along `up` of segment (a, b) at abscissa t across `up`.
float HeightAt(b2Vec2 a, b2Vec2 b, b2Vec2 up, float t) {
    const b2Vec2 across(up.y, -up.x);
    const float ta = b2Dot(a, across), tb = b2Dot(b, across);
    const float k = (t - ta) / (tb - ta);
    return b2Dot(a, up) + k * (b2Dot(b, up) - b2Dot(a, up));
}

// Some part of segment (c, d) lies under floor segment (a, b), seen along `up`
// (meeting it at a shared end point does not count).
bool RunsBeneath(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d, b2Vec2 up) {
    const b2Vec2 across(up.y, -up.x);
    const float ta = b2Dot(a, across), tb = b2Dot(b, across), tc = b2Dot(c, across), td = b2Dot(d, across);
    const float lo = std::max(std::min(ta, tb), std::min(tc, td));
    const float hi = std::min(std::max(ta, tb), std::max(tc, td));
    if (std::fabs(td - tc) <= b2_linearSlop) {  // a wall: under the floor if it stands inside its span
        const bool inside = tc > std::min(ta, tb) + b2_linearSlop && tc < std::max(ta, tb) - b2_linearSlop;
        return inside && HeightAt(a, b, up, tc) - std::min(b2Dot(c, up), b2Dot(d, up)) > b2_linearSlop;
    }
    if (hi - lo <= b2_linearSlop) return false;
    return HeightAt(a, b, up, lo) - HeightAt(c, d, up, lo) > b2_linearSlop ||
           HeightAt(a, b, up, hi) - HeightAt(c, d, up, hi) > b2_linearSlop;
}

b2Vec2 Direction(const std::vector<b2Vec2>& v, size_t segment) {
    b2Vec2 d = v[segment + 1] - v[segment];
    d.Normalize();
    return d;
}

// The line bends sharply at either end of `segment` (its free ends run straight on).
bool SharplyBent(const std::vector<b2Vec2>& v, size_t segment) {
    const b2Vec2 d = Direction(v, segment);
    return (segment > 0 && b2Dot(Direction(v, segment - 1), d) < kSharpBend) ||
           (segment + 2 < v.size() && b2Dot(Direction(v, segment + 1), d) < kSharpBend);
}

std::vector<SegmentSides> SolidSides(const std::vector<b2Vec2>& v, b2Vec2 up) {
    std::vector<SegmentSides> sides(v.size() - 1);
    if (up.LengthSquared() == 0) return sides;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const b2Vec2 d = Direction(v, i);
        const float facing = b2Dot(b2Vec2(d.y, -d.x), up);  // the right-hand side's
        if (std::fabs(facing) < kFloorFacing || SharplyBent(v, i)) continue;
        bool covered = false;
        for (size_t j = 0; j + 1 < v.size() && !covered; ++j) {
            covered = j != i && RunsBeneath(v[i], v[i + 1], v[j], v[j + 1], up);
        }
        if (covered) continue;
        (facing > 0 ? sides[i].left : sides[i].right) = false;
    }
    return sides;
}
}  // namespace

void EdgeCollider2D::AddChains(const std::vector<b2Vec2>& walk, const std::vector<bool>& solid) {
    const size_t n = walk.size();
    // Past the ends the line runs straight on, so it has no corner to catch on there.
    const b2Vec2 before = walk[0] - (walk[1] - walk[0]);
    const b2Vec2 after = walk[n - 1] + (walk[n - 1] - walk[n - 2]);
    for (size_t s = 0; s + 1 < n; ++s) {
        if (!solid[s]) continue;
        size_t e = s;  // the run covers segments s..e
        while (e + 2 < n && solid[e + 1]) ++e;
        b2ChainShape chain;
        chain.CreateChain(&walk[s], static_cast<int32>(e - s + 2), s > 0 ? walk[s - 1] : before,
                          e + 2 < n ? walk[e + 2] : after);
        AddShape(chain);
        s = e;
    }
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<b2Vec2> v;
    for (Vector2 p : points_) {
        const b2Vec2 q = ToB2(frame.Map(p + offset()));
        if (v.empty() || b2DistanceSquared(q, v.back()) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    if (v.size() < 2) return;
    const std::vector<SegmentSides> sides = SolidSides(v, ToB2(UpInShapeSpace()));
    std::vector<bool> right, left;
    for (const SegmentSides& s : sides) {
        right.push_back(s.right);
        left.push_back(s.left);
    }
    AddChains(v, right);
    std::reverse(v.begin(), v.end());
    std::reverse(left.begin(), left.end());
    AddChains(v, left);
}
