/*
 * Gives Box2D a polygon of any simple outline by splitting it into convex parts, each added as a
 * shape of its own. Parts keeps the split until points_ changes, while ValidateShape runs the same
 * split only to report an outline that can't be used.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"

void PolygonCollider2D::Describe(Schema<PolygonCollider2D>& s) {
    s.Inherit<Collider2D>();
    s.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::ValidateShape() const {
    std::vector<ConvexDecomposer::Polygon> parts;
    std::string error;
    if (!ConvexDecomposer::Decompose(points_, b2_maxPolygonVertices, parts, error)) {
        throw FieldError("field 'points': " + error);
    }
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const { return index == 0 ? points_ : std::vector<Vector2>{}; }

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index == 0) SetPoints(std::move(points));
}

const std::vector<ConvexDecomposer::Polygon>& PolygonCollider2D::Parts() {
    // Compared by value, so a rebuild with the same outline reuses the split, and a bad outline is
    // logged once rather than at each rebuild.
    if (points_ == partsFrom_) return parts_;
    partsFrom_ = points_;
    std::string error;
    if (!ConvexDecomposer::Decompose(points_, b2_maxPolygonVertices, parts_, error)) {
        Log::Error("PolygonCollider2D on '" + ObjectPath(gameObject()) + "': " + error + "; it has no shape");
    }
    return parts_;
}

void PolygonCollider2D::Outline(std::vector<Vector2>& points, float& radius) const {
    points.clear();
    for (Vector2 p : points_) points.push_back(p + offset());
    radius = 0;
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame) {
    for (const auto& part : Parts()) {
        std::vector<Vector2> moved;
        // The offset is added after the split, so changing it needs no new split.
        for (Vector2 p : part) moved.push_back(p + offset());
        AddPolygon(frame, moved);
    }
}
