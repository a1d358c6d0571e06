#pragma once
// Splits a simple polygon outline (convex or not, either winding) into convex
// parts of at most `maxVertices` corners, as Box2D polygons need: the outline
// is cut into triangles by ear clipping, then neighbouring pieces are merged
// back across their shared edge while the union stays convex and small enough.
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

class ConvexDecomposer {
public:
    using Polygon = std::vector<Vector2>;

    // The convex parts, each counter-clockwise. False, with `error` saying why,
    // for fewer than 3 distinct points, an outline without area or one that crosses itself.
    static bool Decompose(const Polygon& outline, int maxVertices, std::vector<Polygon>& parts, std::string& error);

private:
    static Polygon Cleaned(const Polygon& outline);
    static bool CrossesItself(const Polygon& p);
    static bool IsConvex(const Polygon& p);
    static std::vector<Polygon> Triangulate(const Polygon& ccw);
    static void Merge(std::vector<Polygon>& parts, int maxVertices);
};
