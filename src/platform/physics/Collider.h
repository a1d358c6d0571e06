#pragma once
// The base of the 3D colliders: shapes that 3D ray casts find (piece pick
// boxes, the drag surface, world-space controls). No 3D dynamics run on them.
// A collider counts while it is active and enabled; its layer is its object's.
#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

class Rigidbody;
template <class T>
class Schema;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    virtual Bounds bounds() const = 0;
    // Where the ray first enters the shape within maxDistance; a ray starting inside misses.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Schema<Collider>& s);

private:
    bool isTrigger_ = false;
};
