#pragma once
// What 3D physics the game needs: the colliders that 3D ray casts look at, and
// the moves of 3D bodies, applied once per fixed step. Made on first use.
#include <vector>

#include "platform/physics/OnDemandSystem.h"

class Collider;
class Rigidbody;

class PhysicsWorld3D final : public OnDemandSystem<PhysicsWorld3D> {
public:
    void FixedStep(float dt) override;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    const std::vector<Collider*>& colliders() const { return colliders_; }
    void QueueMove(Rigidbody* body);
    void DropMove(Rigidbody* body);

private:
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> moves_;
};
