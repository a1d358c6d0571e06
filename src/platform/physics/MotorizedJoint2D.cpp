/*
 * Holds the motor settings shared by motorized joints; both setters store first, because
 * ApplyMotor reads the members.
 */
#include "platform/physics/MotorizedJoint2D.h"

#include "platform/schema/Schema.h"

void MotorizedJoint2D::Describe(Schema<MotorizedJoint2D>& s) {
    s.Inherit<Joint2D>();
    s.Field("motor", &MotorizedJoint2D::motor_);
    s.Field("useMotor", &MotorizedJoint2D::useMotor_);
}

void MotorizedJoint2D::ValidateJoint() const {
    // NaN fails this test as well; zero torque is allowed.
    if (!(motor_.maxMotorTorque >= 0)) throw FieldError("field 'motor': maxMotorTorque must be 0 or more");
}

void MotorizedJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyMotor();
}

void MotorizedJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotor();
}
