#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {
PhysicsWorld3D* gWorld3D = nullptr;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    if (gWorld3D == this) gWorld3D = nullptr;
}

PhysicsWorld3D& PhysicsWorld3D::Get() {
    if (!gWorld3D) {
        auto world = std::make_unique<PhysicsWorld3D>();
        gWorld3D = world.get();
        Engine::Get().AddSystem(std::move(world));
    }
    return *gWorld3D;
}

PhysicsWorld3D* PhysicsWorld3D::Peek() { return gWorld3D; }

void PhysicsWorld3D::FixedStep(float dt) {
    std::vector<Rigidbody*> due;
    due.swap(moves_);
    for (Rigidbody* b : due) b->ApplyMove(dt);
}

void PhysicsWorld3D::AddCollider(Collider* c) { colliders_.push_back(c); }

void PhysicsWorld3D::RemoveCollider(Collider* c) { std::erase(colliders_, c); }

void PhysicsWorld3D::QueueMove(Rigidbody* body) { moves_.push_back(body); }

void PhysicsWorld3D::DropMove(Rigidbody* body) { std::erase(moves_, body); }
