// Wheel joints with motors, hinge joints, breaking and destroyed joints.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTest.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

// Adds no state to PhysicsTest, which loads the scenes and counts time in frames of 0.02 s, so
// Steps(50) is one simulated second.
class Joints : public PhysicsTest {};

TEST_F(Joints, WheelMotorsDriveACartAlongFlatGroundAndItStopsWithThemOff) {
    LoadFixture("Cart");
    const auto wheels = Find("Cart/Chassis")->GetComponents<WheelJoint2D>();
    // Stops the test here on a wrong count, since the lines below index both entries; the back
    // joint comes first.
    ASSERT_EQ(wheels.size(), 2u) << "two joints of a kind on one object";
    EXPECT_EQ(wheels[0]->connectedBody(), Get<Rigidbody2D>("Cart/Back"));
    EXPECT_EQ(wheels[1]->connectedBody(), Get<Rigidbody2D>("Cart/Front"));
    auto* chassis = Get<Rigidbody2D>("Cart/Chassis");
    Steps(50);  // settle on the springs, motors off
    const float start = Pos("Cart/Chassis").x;
    EXPECT_NEAR(start, 0, 0.05f);

    for (WheelJoint2D* w : wheels) w->SetUseMotor(true);
    // Three seconds at about 2.5 m/s would cover 7.5 m; the bound of 4 m below leaves room for
    // speeding up.
    Steps(150);
    // Rolling without slip at the motor speed: 1 turn per second on a 0.4 m wheel.
    const float rolling = 2 * 3.14159f * 0.4f;
    EXPECT_NEAR(chassis->velocity().x, rolling, 0.15f);
    // In degrees per second: one turn is 360, negative because a wheel rolling towards +x turns
    // clockwise.
    EXPECT_NEAR(wheels[0]->jointSpeed(), -360, 10);
    EXPECT_GT(Pos("Cart/Chassis").x - start, 4.f);

    for (WheelJoint2D* w : wheels) w->SetUseMotor(false);
    // With its motor off a wheel rolls freely, so drag is what takes the remaining speed away
    // within the 3 s.
    chassis->SetDrag(4);
    Steps(150);
    const float stopped = Pos("Cart/Chassis").x;
    EXPECT_LT(std::fabs(chassis->velocity().x), 0.05f);
    Steps(50);
    EXPECT_NEAR(Pos("Cart/Chassis").x, stopped, 0.02f) << "nothing drives it any more";
}

TEST_F(Joints, HingePulledAboveItsBreakForceIsDestroyedAndReadsAbsent) {
    // Neither hinge names a connected body, so each box hangs from the world by the middle of its
    // top edge.
    LoadObjects(R"(
        {"name": "Weak", "position": [0, 2, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
            {"type": "HingeJoint2D", "anchor": [0, 0.5], "breakForce": 50}]},
        {"name": "Strong", "position": [5, 2, 0], "components": [
            {"type": "Rigidbody2D", "mass": 10}, {"type": "BoxCollider2D"},
            {"type": "HingeJoint2D", "anchor": [0, 0.5]}]})");
    // A Ref turns false once its joint is destroyed, which a raw pointer could not show.
    Ref<HingeJoint2D> weak(Get<HingeJoint2D>("Weak"));
    Steps(30);
    ASSERT_TRUE(weak) << "10 N of weight hold on a 50 N joint";
    EXPECT_NEAR(weak->reactionForce().magnitude(), 9.81f, 0.1f);
    EXPECT_NEAR(Pos("Weak").y, 2, 0.01f);

    // The weight becomes 98.1 N, above the limit of 50 N. Strong has carried the same load from
    // the start.
    Get<Rigidbody2D>("Weak")->SetMass(10);
    Steps(1);
    EXPECT_FALSE(weak) << "broken in the step that pulled too hard";
    EXPECT_EQ(Get<HingeJoint2D>("Weak"), nullptr);
    // 0.4 s of free fall is about 0.78 m, which takes the box from y = 2 to about 1.2.
    Steps(20);
    EXPECT_LT(Pos("Weak").y, 1.5f) << "and the box falls";
    EXPECT_NEAR(Pos("Strong").y, 2, 0.01f) << "a joint without a break force holds any load";
}

TEST_F(Joints, DestroyedJointOrConnectedBodyLetsGo) {
    LoadFixture("Cart");
    Ref<WheelJoint2D> back(Find("Cart/Chassis")->GetComponents<WheelJoint2D>()[0]);
    Object::Destroy(back.get());
    EXPECT_TRUE(back) << "a destroy takes effect at the end of the frame";
    Steps(1);
    EXPECT_FALSE(back);
    EXPECT_EQ(Find("Cart/Chassis")->GetComponents<WheelJoint2D>().size(), 1u);

    Object::Destroy(Find("Cart/Front"));
    Steps(60);
    // The back joint is already gone, so the one found here is the front joint, which outlives the
    // wheel it held.
    WheelJoint2D* front = Get<WheelJoint2D>("Cart/Chassis");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->native(), nullptr) << "its wheel is gone; it does not pin the chassis to the world";
    EXPECT_EQ(front->connectedBody(), nullptr);
    EXPECT_LT(Get<Rigidbody2D>("Cart/Chassis")->rotation(), -3) << "the chassis nose dropped to the ground";
}

TEST_F(Joints, HingeLimitsHoldAndItsMotorTurns) {
    // Without gravity or angular drag, only the motor and the limits act on the door, hinged at
    // its left end.
    LoadObjects(R"(
        {"name": "Door", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 0}, {"type": "BoxCollider2D", "size": [2, 0.2]},
            {"type": "HingeJoint2D", "anchor": [-1, 0], "useLimits": true, "limits": {"min": -30, "max": 30},
             "useMotor": true, "motor": {"motorSpeed": 90, "maxMotorTorque": 1000}}]})");
    auto* hinge = Get<HingeJoint2D>("Door");
    // 0.2 s at 90 degrees per second makes 18 degrees.
    Steps(10);
    // The world side turns at +90 deg/s relative to the door, so the door turns the other way.
    EXPECT_NEAR(hinge->jointAngle(), 18, 1);
    // After 60 steps in all, the motor alone would have reached 108 degrees.
    Steps(50);
    EXPECT_NEAR(hinge->jointAngle(), 30, 0.5f) << "stopped at the limit";
    EXPECT_NEAR(Get<Rigidbody2D>("Door")->rotation(), -30, 0.5f);
}
