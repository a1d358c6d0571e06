#pragma once
// One piece of a mesh merge: a sub-mesh of a shared mesh, placed by a matrix.
#include <memory>

#include "platform/math/Matrix4x4.h"

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};
