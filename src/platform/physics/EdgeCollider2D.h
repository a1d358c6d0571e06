#pragma once
// An open line of connected segments through `points` (plus `offset`): the
// ground of a track. Solid from both sides, with smooth passage over the joins
// between segments (two one-sided Box2D chains, one facing each way). Edges
// enclose nothing, so point tests never find them.
#include <vector>

#include "platform/physics/Collider2D.h"

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.empty() ? 0 : pointCount() - 1; }

    static void Describe(Schema<EdgeCollider2D>& s);

protected:
    void BuildShapes(const ShapeFrame& frame) override;
    void Outline(std::vector<Vector2>& points, float& radius) const override;
    void ValidateShape() const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};
