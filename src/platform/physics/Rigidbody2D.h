#pragma once
// A 2D body on Box2D. Its pose and its object's Transform follow each other:
// the world writes the simulated pose back after each step, and a transform
// moved by game code moves the body before the next one.
//
// Units (see PhysicsWorld2D.h): metres, kilograms, seconds; angles and angular
// velocities in degrees. `drag` and `angularDrag` are Box2D's damping.
//
// The scene file's `velocity` and `angularVelocity` are the state the body
// starts with; while simulated the accessors read the live body. The mass is
// `mass` unless `useAutoMass` takes it from the colliders' densities; the
// centre of mass comes from the colliders unless one is set (SetCenterOfMass
// or `centerOfMass` with `autoCenterOfMass` false), in the body's local frame.
//
// Constraints: a frozen rotation is exact (Box2D fixed rotation). Frozen
// position axes are held: velocity along them is cleared before each step and
// the pose restored after it; a body frozen in both axes and rotation also
// weighs as an immovable mass for the solver, so whatever hits it stops. The
// body stays of its type (a frozen dynamic body still reports Dynamic) and
// keeps its contacts.
//
// A body whose object is inactive, or whose component is disabled, or that is
// not `simulated`, keeps its state but takes no part in the world.
#include <vector>

#include "platform/object/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/RigidbodyType2D.h"

class b2Body;
class Collider2D;
class Joint2D;
template <class T>
class Schema;

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);
    // An unsimulated body keeps its settings but takes no part in the world.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    Vector2 centerOfMass() const;  // local
    void SetCenterOfMass(Vector2 local);
    Vector2 worldCenterOfMass() const;
    float inertia() const;

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    // The body's pose: its object's x/y and turn about z (degrees). Setting them
    // moves body and transform at once.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body to the pose during the coming step, pushing what is in the
    // way, as a kinematic move would; the velocity is what it was before. Box2D
    // lets a body travel at most 2 m in a step, so a longer move takes more steps.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);

    // The colliders that touch or overlap any of this body's colliders (its own excluded).
    int Overlap(std::vector<Collider2D*>& results) const { return Overlap(ContactFilter2D{}, results); }
    int Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    b2Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCopied(const Component& original, const CopyContext& ctx) override;
    void Validate() const override;

    static void Describe(Schema<Rigidbody2D>& s);

private:
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsWorld2D;

    void CreateBody();
    void AdoptColliders();
    void ColliderAttached(Collider2D* c);
    void ColliderDetached(Collider2D* c);
    void ApplyMass();
    void ApplyFreeze();
    bool frozenAll() const { return constraints_ == RigidbodyConstraints2D::FreezeAll; }
    float effectiveGravityScale() const;
    // The world's step, in parts.
    void PreStep(float dt);
    void PostStep();
    bool WriteBack();
    void SyncFromTransform();
    void TeleportToTransform();
    void WriteTransform(Vector2 p, float angle);
    int Depth() const;
    // False while the transform has moved since the last sync: then it has the newer pose.
    bool PoseFromBody() const;

    // Settings, as scene files write them.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1;
    bool autoCenterOfMass_ = true;
    Vector2 centerOfMass_;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Vector2 velocity_;
    float angularVelocity_ = 0;

    // The live body and what keeps it in step with the transform.
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    unsigned long long syncedVersion_ = 0;
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;  // radians, Box2D's running angle
    float runningAngle_ = 0;  // a copy's original's running angle, for the copy's first pose
    int depth_ = 0;
    struct Move {
        bool position = false, rotation = false;
        Vector2 targetPosition;
        float targetAngle = 0;
        Vector2 savedVelocity;
        float savedAngular = 0;
        bool active = false;
    } move_;
    Vector2 heldPosition_;  // where frozen axes stay during a step
};
