#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "platform/Schema.h"
#include "platform/physics/Frame2D.h"

HAYRIDE_COMPONENT(HingeJoint2D);

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;

b2RevoluteJoint* Pin(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::Describe(Schema<HingeJoint2D>& s) {
    s.Inherit<Joint2D>();
    s.Field("motor", &HingeJoint2D::motor_);
    s.Field("useMotor", &HingeJoint2D::useMotor_);
    s.Field("limits", &HingeJoint2D::limits_);
    s.Field("useLimits", &HingeJoint2D::useLimits_);
}

void HingeJoint2D::ValidateJoint() const {
    if (!(motor_.maxMotorTorque >= 0)) throw FieldError("field 'motor': maxMotorTorque must be 0 or more");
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
    def.lowerAngle = limits_.min * kDeg2Rad;
    def.upperAngle = limits_.max * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!native_) return;
    Pin(native_)->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    Pin(native_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (native_) Pin(native_)->EnableMotor(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (native_) Pin(native_)->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (native_) Pin(native_)->EnableLimit(use);
}

float HingeJoint2D::jointAngle() const { return native_ ? Pin(native_)->GetJointAngle() / kDeg2Rad : 0.f; }

float HingeJoint2D::jointSpeed() const { return native_ ? Pin(native_)->GetJointSpeed() / kDeg2Rad : 0.f; }
