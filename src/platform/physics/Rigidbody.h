#pragma once
// A 3D body that game code moves: MovePosition takes it to a place at the next
// physics step, carrying its colliders along. There is no 3D dynamics (nothing
// in the game falls in 3D), so `isKinematic` and `useGravity` are settings
// that content and game code read, not forces.
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

template <class T>
class Schema;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;

    Vector3 position() const;
    // Moves the body (and its object) to `p` at the next physics step.
    void MovePosition(Vector3 p);
    // Per-step velocity of the last move, in units per second.
    Vector3 velocity() const { return velocity_; }

    void OnDisable() override;

    static void Describe(Schema<Rigidbody>& s);

private:
    friend class PhysicsWorld3D;
    void ApplyMove(float dt);

    bool hasMove_ = false;
    Vector3 target_;
    Vector3 velocity_;
};
