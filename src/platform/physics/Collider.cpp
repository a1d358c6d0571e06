/*
 * Registers a 3D collider with PhysicsWorld3D while it is enabled, and searches for its body on
 * every call instead of keeping a pointer to it.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/Rigidbody.h"

void Collider::Describe(Schema<Collider>& s) { s.Field("isTrigger", &Collider::isTrigger_); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld3D::Get().AddCollider(this); }

void Collider::OnDisable() {
    // Peek rather than Get: without a world there is nothing to unregister from.
    if (PhysicsWorld3D* w = PhysicsWorld3D::Peek()) w->RemoveCollider(this);
}
