#pragma once
// A wheel on a sprung axle: the connected body (the wheel) turns freely about
// the anchor and slides along the suspension direction on a spring. With
// `useMotor` the motor drives the wheel's turn relative to the body (a negative
// motorSpeed rolls the vehicle towards +x).
#include "platform/physics/MotorizedJoint2D.h"

class WheelJoint2D : public MotorizedJoint2D {
public:
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D suspension);

    float jointSpeed() const;        // degrees per second, the wheel relative to the body
    float jointTranslation() const;  // metres along the suspension
    float motorTorque() const;       // newton-metres used in the last step

    static void Describe(Schema<WheelJoint2D>& s);

protected:
    b2Joint* CreateNative(b2World& world, const Frames& frames) override;
    void ApplyMotor() override;
    void ValidateJoint() const override;

private:
    JointSuspension2D suspension_;
};
