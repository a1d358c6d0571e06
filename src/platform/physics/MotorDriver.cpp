/*
 * Pushes its own motor settings onto the wheel joints at or below its object on every fixed step,
 * so a motor change made directly on such a joint is overwritten at the next one.
 */
#include "platform/physics/MotorDriver.h"

#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"
#include "platform/physics/WheelJoint2D.h"

void MotorDriver::Describe(Schema<MotorDriver>& s) {
    s.Field("motorSpeed", &MotorDriver::motorSpeed);
    s.Field("maxMotorTorque", &MotorDriver::maxMotorTorque);
    s.Field("driving", &MotorDriver::driving);
    s.Operation("Drive", &MotorDriver::Drive);
    s.Operation("Stop", &MotorDriver::Stop);
}

void MotorDriver::FixedUpdate() {
    for (WheelJoint2D* w : gameObject()->GetComponentsInChildren<WheelJoint2D>()) {
        w->SetMotor({motorSpeed, maxMotorTorque});
        w->SetUseMotor(driving);
    }
}
