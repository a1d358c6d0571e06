#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/Schema.h"
#include "platform/Time.h"
#include "platform/physics/Frame2D.h"

HAYRIDE_COMPONENT(WheelJoint2D);

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;

b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

void WheelJoint2D::Describe(Schema<WheelJoint2D>& s) {
    s.Inherit<Joint2D>();
    s.Field("motor", &WheelJoint2D::motor_);
    s.Field("useMotor", &WheelJoint2D::useMotor_);
    s.Field("suspension", &WheelJoint2D::suspension_);
}

void WheelJoint2D::ValidateJoint() const {
    if (!connectedBody()) throw FieldError("field 'connectedBody': a wheel joint needs the wheel's Rigidbody2D");
    if (!(motor_.maxMotorTorque >= 0)) throw FieldError("field 'motor': maxMotorTorque must be 0 or more");
    if (!(suspension_.frequency >= 0)) throw FieldError("field 'suspension': frequency must be 0 or more");
    if (!(suspension_.dampingRatio >= 0)) throw FieldError("field 'suspension': dampingRatio must be 0 or more");
}

b2Joint* WheelJoint2D::CreateNative(b2World& world, const Frames& f) {
    b2WheelJointDef def;
    def.bodyA = f.a;
    def.bodyB = f.b;
    def.localAnchorA = ToB2(f.localAnchorA);
    def.localAnchorB = ToB2(f.localAnchorB);
    const float axis = suspension_.angle * kDeg2Rad;
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.collideConnected = enableCollision();
    if (suspension_.frequency > 0) {
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, f.a, f.b);
    } else {
        def.enableLimit = true;  // a rigid axle: no travel along the suspension
    }
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!native_) return;
    Wheel(native_)->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    Wheel(native_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (native_) Wheel(native_)->EnableMotor(use);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    Recreate();
}

float WheelJoint2D::jointSpeed() const {
    return native_ ? Wheel(native_)->GetJointAngularSpeed() / kDeg2Rad : 0.f;
}

float WheelJoint2D::jointTranslation() const { return native_ ? Wheel(native_)->GetJointTranslation() : 0.f; }

float WheelJoint2D::motorTorque() const {
    return native_ ? Wheel(native_)->GetMotorTorque(1.f / Time::fixedDeltaTime()) : 0.f;
}
