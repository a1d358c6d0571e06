/*
 * Holds the place a body was asked to go to until ApplyMove carries it out, moving the transform
 * and working out the velocity from the distance covered.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/physics/PhysicsWorld3D.h"

void Rigidbody::Describe(Schema<Rigidbody>& s) {
    s.Field("isKinematic", &Rigidbody::isKinematic);
    s.Field("useGravity", &Rigidbody::useGravity);
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::MovePosition(Vector3 p) {
    if (!isActiveAndEnabled()) return;
    target_ = p;
    // Repeated calls before the move is applied queue the body once; the last target wins.
    if (!hasMove_) PhysicsWorld3D::Get().QueueMove(this);
    hasMove_ = true;
}

void Rigidbody::OnDisable() {
    if (!hasMove_) return;
    hasMove_ = false;
    if (PhysicsWorld3D* w = PhysicsWorld3D::Peek()) w->DropMove(this);
}

void Rigidbody::ApplyMove(float dt) {
    const Vector3 from = transform()->position();
    transform()->SetPosition(target_);
    // Going from 1 to 3 in 0.02 s gives 100 units per second.
    velocity_ = dt > 0 ? (target_ - from) / dt : Vector3{};
    hasMove_ = false;
}
