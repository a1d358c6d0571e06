/*
 * Keeps the list of 3D colliders and applies queued body moves once per fixed step.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"

void PhysicsWorld3D::FixedStep(float dt) {
    std::vector<Rigidbody*> due;
    // Emptied before applying, so a move queued meanwhile waits for the next step.
    due.swap(moves_);
    for (Rigidbody* b : due) b->ApplyMove(dt);
}

void PhysicsWorld3D::AddCollider(Collider* c) { colliders_.push_back(c); }

void PhysicsWorld3D::RemoveCollider(Collider* c) { std::erase(colliders_, c); }

void PhysicsWorld3D::QueueMove(Rigidbody* body) { moves_.push_back(body); }

void PhysicsWorld3D::DropMove(Rigidbody* body) { std::erase(moves_, body); }
