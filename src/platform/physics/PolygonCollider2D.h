#pragma once
// A polygon outline in its object's 2D frame (plus `offset`). Any simple
// outline works, convex or not and of any length: it is split into convex
// parts of at most 8 corners for Box2D. The mesh tools read the outline back
// through GetPath(0).
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexDecomposer.h"

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int pathCount() const { return 1; }
    // The outline; only path 0 exists (empty for any other index).
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);

    static void Describe(Schema<PolygonCollider2D>& s);

protected:
    void BuildShapes(const ShapeFrame& frame) override;
    void Outline(std::vector<Vector2>& points, float& radius) const override;
    void ValidateShape() const override;

private:
    const std::vector<ConvexDecomposer::Polygon>& Parts();

    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<ConvexDecomposer::Polygon> parts_;
    std::vector<Vector2> partsFrom_;  // the outline `parts_` was split from
};
