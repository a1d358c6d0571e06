#pragma once
// Queries against the 2D physics world. Layer masks select colliders by their
// object's layer; the default leaves out the "Ignore Raycast" layer (2).
// Queries see every move made so far: transforms moved by game code are
// synchronised into the world first. Whether triggers answer, and whether a
// ray starting inside a collider hits it, follow the world's settings
// (PhysicsWorld2D::queriesHitTriggers, queriesStartInColliders), both on by default.
#include <limits>

#include "platform/math/Vector2.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    // The nearest collider along a ray in the x/y plane.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    // A 3D ray against the 2D colliders, each lying in the x/y plane at its object's
    // depth: the nearest collider whose shape contains the point where the ray crosses
    // its plane (edges enclose nothing and are never found).
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = DefaultRaycastLayers);
    // A collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

    // Brings the world up to date with moved transforms now (queries do it themselves).
    static void SyncTransforms();

    static bool InMask(const Collider2D& c, int layerMask);
};
