#pragma once
// What a component hears in OnCollisionEnter2D: the collider it touched and
// where. Named from the receiver's side: `collider` is the other collider,
// `otherCollider` the receiver's own (the naming the game's content expects).
#include <vector>

#include "platform/math/Vector2.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;   // world position
    Vector2 normal;  // unit normal pointing from the other collider towards the receiver
    float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;     // the other collider's object
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other body relative to the receiver's, when the contact began.
    Vector2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};
