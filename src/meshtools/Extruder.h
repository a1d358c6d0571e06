#pragma once
// Turns a 2D outline into a solid slab: a front cap at z = frontDistance, a
// back cap at z = backDistance and side walls between them.
#include <memory>
#include <span>

#include "platform/mesh/Mesh.h"
#include "platform/math/Vector2.h"

class Extruder {
public:
    // For n points and a cap triangulation of T indices the mesh holds 2n
    // vertices (front ring, then back ring, both in outline order) and 2T + 6n
    // indices: the front cap as triangulated, the back cap with the opposite
    // winding, then two wall triangles per outline edge. The depths are
    // clamped so the slab always spans z = 0: front to <= 0, back to >= 0.
    static std::shared_ptr<Mesh> GetExtrudedMeshFromPoints(std::span<const Vector2> poly,
                                                           float frontDistance,
                                                           float backDistance);
};
