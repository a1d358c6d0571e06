/*
 * Backs the hinge with a Box2D revolute joint, holding angles in degrees and converting them to
 * radians where they cross into Box2D. The setters store the value first and then update a live
 * joint; without one, the stored value waits for CreateNative, which fills the joint definition
 * from the same fields.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "platform/math/Mathf.h"
#include "platform/schema/Schema.h"
#include "platform/physics/Frame2D.h"

namespace {
// Unchecked cast: it relies on CreateNative making nothing but revolute joints.
b2RevoluteJoint* Pin(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::Describe(Schema<HingeJoint2D>& s) {
    s.Inherit<MotorizedJoint2D>();
    s.Field("limits", &HingeJoint2D::limits_);
    s.Field("useLimits", &HingeJoint2D::useLimits_);
}

void HingeJoint2D::ValidateJoint() const {
    MotorizedJoint2D::ValidateJoint();
    // Negated so that a NaN limit is rejected too; equal limits pass.
    if (useLimits_ && !(limits_.min <= limits_.max)) throw FieldError("field 'limits': min must not exceed max");
}

b2Joint* HingeJoint2D::CreateNative(b2World& world, const Frames& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.a;
    def.bodyB = f.b;
    def.localAnchorA = ToB2(f.localAnchorA);
    def.localAnchorB = ToB2(f.localAnchorB);
    def.referenceAngle = f.referenceAngle;
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * Mathf::Deg2Rad;
    def.upperAngle = limits_.max * Mathf::Deg2Rad;
    FillMotor(def);
    // Cast to Joint2D before the integer, so that reading the pointer back as a Joint2D gives the
    // right address.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyMotor() {
    if (native_) PushMotor(*Pin(native_));
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (native_) Pin(native_)->SetLimits(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (native_) Pin(native_)->EnableLimit(use);
}

float HingeJoint2D::jointAngle() const { return native_ ? Pin(native_)->GetJointAngle() / Mathf::Deg2Rad : 0.f; }

float HingeJoint2D::jointSpeed() const { return native_ ? Pin(native_)->GetJointSpeed() / Mathf::Deg2Rad : 0.f; }
