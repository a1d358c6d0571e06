#pragma once
// A half-line in world space: the pointer rays of the cameras.
#include "platform/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
