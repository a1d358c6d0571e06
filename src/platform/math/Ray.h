#pragma once
// A half-line: where it starts and the unit direction it runs in. Cameras make
// them from pointer positions; 3D ray casts take them.
#include "platform/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    // The direction is normalised here, so a distance along the ray is in world units.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
