#pragma once
// An open line of connected segments through `points` (plus `offset`): the
// ground of a track, with smooth passage over the joins between segments
// (one-sided Box2D chains, whose ghost vertices are the neighbouring points).
//
// A segment is solid on both sides where a body can reach both, and only on
// its top where nothing can get under it, which halves the ground's contacts.
// The top is the side facing against gravity. A floor (facing up within 60
// degrees) has its underside built only when another part of the same line runs
// beneath it (an overhang over its own floor, the roof of a tunnel), or where the
// line bends by 45 degrees or more at either of its ends (there a body riding
// over the bend can touch the underside, so dropping it would change how things
// ride on top). Walls and steeper slopes, and every segment of an edge that moves
// with a body or lies in a world without gravity, are solid on both sides. The
// sides follow the edge when its object turns or gravity changes.
//
// So a body under an open floor, with nothing of the line below it, meets the
// floor from below no more: the world beneath a track's ground is empty.
// Edges enclose nothing, so point tests never find them.
#include <box2d/b2_math.h>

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
    bool ShapesFaceUp() const override { return true; }

private:
    // One chain along `walk` over each run of segments whose right-hand side is solid.
    void AddChains(const std::vector<b2Vec2>& walk, const std::vector<bool>& solid);

    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};
