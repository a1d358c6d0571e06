#pragma once
// The ray the cameras make and the 3D queries take. The engine's own
// platform/Ray.h is the one definition once it is there; until then this one
// stands in, with the same members.
#if __has_include("platform/Ray.h")
#include "platform/Ray.h"
#else
#include "platform/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
#endif
