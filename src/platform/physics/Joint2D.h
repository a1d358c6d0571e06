#pragma once
// The base of the 2D joints. A joint sits on an object with a Rigidbody2D and
// ties that body to `connectedBody` (none: pinned to the world; a connected body
// destroyed later leaves the joint without effect, not pinned). `anchor` is
// in the body's own 2D frame, `connectedAnchor` in the connected body's (or
// in world space when pinned); with `autoConfigureConnectedAnchor` it is
// worked out once, where the anchor is when the joint is first made.
//
// The Box2D joint exists while the component is active and enabled and both
// bodies exist; it is made again after a deactivation from the frames taken
// the first time (a copy takes them over, so it bends like its original).
// A joint pulled harder than `breakForce` (newtons) or twisted harder than
// `breakTorque` (newton-metres) in a step is destroyed at once, and every Ref
// to it reads empty from then on.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"

class b2Body;
class b2Joint;
class b2World;
class Rigidbody2D;
template <class T>
class Schema;

class Joint2D : public Component {
public:
    Joint2D();

    // The body on this joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    // What the joint did to hold its bodies together in the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    // The Box2D joint, while there is one.
    b2Joint* native() const { return native_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCopied(const Component& original, const CopyContext& ctx) override;
    void Validate() const override;

    static void Describe(Schema<Joint2D>& s);

protected:
    struct Frames {
        b2Body* a;
        b2Body* b;
        Vector2 localAnchorA, localAnchorB;
        float referenceAngle;  // radians: b's angle minus a's when first made
    };
    // Subclasses: make the Box2D joint (user data: this) for the frames.
    virtual b2Joint* CreateNative(b2World& world, const Frames& frames) = 0;
    // Subclasses: throws FieldError for bad settings.
    virtual void ValidateJoint() const {}
    // Makes the Box2D joint anew (after a change Box2D cannot apply in place).
    void Recreate();

    b2Joint* native_ = nullptr;

private:
    friend class PhysicsWorld2D;
    bool TryCreate();
    void DestroyNative();
    // Box2D destroyed the joint with one of its bodies.
    void NativeGone() { native_ = nullptr; }
    bool ShouldBreak(float invDt) const;

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_;
    float breakTorque_;

    bool resolved_ = false;  // connected anchor and reference angle have been taken
    bool pinned_ = false;    // resolved against the world: no connected body was set
    float referenceAngle_ = 0;
};
