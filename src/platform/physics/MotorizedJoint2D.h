#pragma once
// A joint with a motor record and a motor switch: the wheel and the hinge.
// Box2D's joint kinds share no motor interface, so the helpers are templates
// over the Box2D joint (or its definition).
#include "platform/math/Mathf.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/JointMotor2D.h"

class MotorizedJoint2D : public Joint2D {
public:
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);

    static void Describe(Schema<MotorizedJoint2D>& s);

protected:
    // Subclasses: hand motor_ and useMotor_ to the Box2D joint, if there is one.
    virtual void ApplyMotor() = 0;
    void ValidateJoint() const override;

    template <class B2JointOrDef>
    void FillMotor(B2JointOrDef& d) const {
        d.enableMotor = useMotor_;
        d.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
        d.maxMotorTorque = motor_.maxMotorTorque;
    }
    template <class B2Joint>
    void PushMotor(B2Joint& j) const {
        j.SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
        j.SetMaxMotorTorque(motor_.maxMotorTorque);
        j.EnableMotor(useMotor_);
    }

private:
    JointMotor2D motor_;
    bool useMotor_ = false;
};
