#pragma once
// The 2D physics world: one Box2D world for the running scenes, stepped once per
// fixed step after every component's FixedUpdate. It is made on first use
// (PhysicsWorld2D::Get()), so a scene without physics costs nothing.
//
// World scale. One world unit is one metre, and gravity is 9.81 m/s² down.
// The game's numbers fit Box2D's comfortable range at that scale: wheels of
// 0.3-0.8 m under a ground ray of 1 unit, a tractor of 3-4 m, pieces kept
// 5 m from it, a camera 20 m above the ground. The drive speed cap of 50 units/s
// (180 km/h) is never reached by motors turning a few hundred degrees per
// second, and stays well inside Box2D's limit of 2 m per step (100 m/s).
// Masses are kilograms, forces newtons, torques newton-metres. Angles and
// angular speeds cross this boundary in degrees (Box2D wants radians inside).
//
// Each step, in order:
//   1. transforms moved by game code move their bodies (and static colliders);
//   2. pending MovePosition/MoveRotation turn into one step's velocity;
//   3. Box2D steps (8 velocity, 3 position iterations);
//   4. moved bodies write their pose back to their transforms, parents first;
//   5. trigger-enter and collision-enter callbacks collected during the step run,
//      skipping objects destroyed meanwhile;
//   6. joints pulled harder than their break force or torque are destroyed.
//
// Objects that are inactive keep their bodies out of the simulation (Box2D's
// disabled state), so an inactive copy of the vehicle waits with its state intact.
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/OnDemandSystem.h"
#include "platform/physics/Rigidbody2D.h"

class b2Body;
class b2World;
class Collider2D;
class Joint2D;
class Rigidbody2D;

// Get() makes the world on first use; Peek() finds it only if it exists (queries use
// it, so that they never make one).
class PhysicsWorld2D final : public OnDemandSystem<PhysicsWorld2D> {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    void FixedStep(float dt) override;

    b2World& world() { return *world_; }
    // Called before a body is made: a world whose every body, collider and joint has gone
    // starts over fresh. Box2D's broad phase and contact lists keep an order from what
    // they held, and a scene must step the same whatever scenes ran before it.
    void StartOverIfEmpty();
    // A static body at the origin: joints with no connected body are pinned to it.
    b2Body* ground() const { return ground_; }

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;       // triggers answer ray casts and overlap queries
    bool queriesStartInColliders = true;  // a ray starting inside a collider hits it at distance 0

    // Moves bodies and static colliders whose transforms changed since the last step.
    void SyncTransforms();
    // Makes joints whose bodies have come into being since they were enabled.
    void CreatePendingJoints();

    // Every collider that has a shape in the world, bodies' first, in registration order.
    template <class F>
    void ForEachCollider(F&& f) const;

    // Registration (used by the components).
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddStaticCollider(Collider2D* collider);
    void RemoveStaticCollider(Collider2D* collider);
    void AddJoint(Joint2D* joint);
    void RemoveJoint(Joint2D* joint);

    // A body changed its place in the object hierarchy: write-back order is redone.
    void HierarchyChanged() { depthDirty_ = true; }

    // Box2D destroyed a joint together with one of its bodies.
    static void JointGone(Joint2D* joint);

    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Collider2D*>& staticColliders() const { return staticColliders_; }

private:
    void PreStep(float dt);
    void WriteBack();
    void DispatchContacts();
    void BreakJoints(float dt);

    void MakeWorld(b2Vec2 gravity);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    bool used_ = false;  // something has been in world_ since it was made
    ContactRecorder contacts_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> staticColliders_;
    std::vector<Joint2D*> joints_;
    unsigned long long syncedCounter_ = ~0ull;
    bool depthDirty_ = true;
    bool nested_ = false;  // some body sits below another: its transform moves with that one
};

template <class F>
void PhysicsWorld2D::ForEachCollider(F&& f) const {
    for (Rigidbody2D* b : bodies_) {
        for (Collider2D* c : b->attachedColliders()) f(c);
    }
    for (Collider2D* c : staticColliders_) f(c);
}
