/*
 * Casts a ray against the registered 3D colliders one by one and keeps the nearest hit.
 */
#include "platform/physics/Physics.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld3D.h"

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld3D* world = PhysicsWorld3D::Peek();
    if (!world || ray.direction.sqrMagnitude() == 0) return false;
    const Ray r(ray.origin, ray.direction);
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (const Collider* c : world->colliders()) {
        const int layer = c->gameObject()->layer;
        // The range test keeps the shift within 32 bits; layer 3 needs mask bit 8.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (c->isTrigger() && !queriesHitTriggers) continue;
        RaycastHit h;
        // Each hit shortens the reach for the rest: after one at 40, later colliders are searched
        // up to 40.
        if (c->Raycast(r, best.distance, h)) {
            best = h;
            found = true;
        }
    }
    // On a miss the caller's hit is left untouched.
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}
