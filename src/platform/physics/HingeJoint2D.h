#pragma once
// A pin: the connected body turns about the anchor, optionally within angle
// limits and driven by a motor. The wagons of the vehicle hang on these.
#include "platform/physics/MotorizedJoint2D.h"

class HingeJoint2D : public MotorizedJoint2D {
public:
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);

    float jointAngle() const;  // degrees, the connected body relative to this one since the joint was made
    float jointSpeed() const;  // degrees per second

    static void Describe(Schema<HingeJoint2D>& s);

protected:
    b2Joint* CreateNative(b2World& world, const Frames& frames) override;
    void ApplyMotor() override;
    void ValidateJoint() const override;

private:
    JointAngleLimits2D limits_;
    bool useLimits_ = false;
};
