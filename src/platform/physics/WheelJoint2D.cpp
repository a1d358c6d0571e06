/*
 * Builds a Box2D wheel joint from the suspension, anchors and motor settings, and reads speed,
 * travel and torque back from it. The settings live in the component: motor changes are pushed to
 * the existing joint, a new suspension rebuilds it, and the readings are 0 while there is none.
 */
#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "platform/physics/Frame2D.h"

namespace {
// The unchecked cast holds because CreateNative makes nothing but wheel joints.
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

void WheelJoint2D::Describe(Schema<WheelJoint2D>& s) {
    s.Inherit<MotorizedJoint2D>();
    s.Field("suspension", &WheelJoint2D::suspension_);
}

void WheelJoint2D::ValidateJoint() const {
    if (!connectedBody()) throw FieldError("field 'connectedBody': a wheel joint needs the wheel's Rigidbody2D");
    MotorizedJoint2D::ValidateJoint();
    if (!(suspension_.frequency >= 0)) throw FieldError("field 'suspension': frequency must be 0 or more");
    if (!(suspension_.dampingRatio >= 0)) throw FieldError("field 'suspension': dampingRatio must be 0 or more");
}

b2Joint* WheelJoint2D::CreateNative(b2World& world, const Frames& f) {
    b2WheelJointDef def;
    def.bodyA = f.a;
    def.bodyB = f.b;
    def.localAnchorA = ToB2(f.localAnchorA);
    def.localAnchorB = ToB2(f.localAnchorB);
    const float axis = suspension_.angle * Mathf::Deg2Rad;
    // The suspension's direction in body A's frame: 90 degrees gives (0, 1).
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.collideConnected = enableCollision();
    if (suspension_.frequency > 0) {
        // Stiffness and damping depend on both bodies' masses, so these must be set before the
        // joint is made.
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, f.a, f.b);
    } else {
        // The definition's limits both default to 0, so enabling them leaves no play.
        def.enableLimit = true;  // a rigid axle: no travel along the suspension
    }
    FillMotor(def);
    // Cast to Joint2D first, so the stored address is right when read back as that type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

void WheelJoint2D::ApplyMotor() {
    if (native_) PushMotor(*Wheel(native_));
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    // Box2D fixes the axis when a joint is created, so a new angle needs a new joint.
    Recreate();
}

float WheelJoint2D::jointSpeed() const {
    return native_ ? Wheel(native_)->GetJointAngularSpeed() / Mathf::Deg2Rad : 0.f;
}

float WheelJoint2D::jointTranslation() const { return native_ ? Wheel(native_)->GetJointTranslation() : 0.f; }

float WheelJoint2D::motorTorque() const {
    // Box2D divides the step's impulse by its length: 0.02 over a 0.02 s step reads as 1 N m.
    return native_ ? Wheel(native_)->GetMotorTorque(1.f / Time::fixedDeltaTime()) : 0.f;
}
