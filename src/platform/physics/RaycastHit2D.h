#pragma once
// The answer of a 2D ray cast; reads as false when nothing was hit.
#include "platform/math/Vector2.h"

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;             // where the ray met the collider, world units
    Vector2 normal;            // the surface normal there (zero for a 3D ray's crossing)
    float distance = 0;        // from the ray's origin
    float fraction = 0;        // distance as a fraction of the ray's length (0 for an unbounded ray)
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, null when static
    Transform* transform = nullptr;    // the collider's object

    explicit operator bool() const { return collider != nullptr; }
};
