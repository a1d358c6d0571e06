#pragma once
// The answer of a 3D ray cast.
#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    Transform* transform = nullptr;  // the collider's object
};
