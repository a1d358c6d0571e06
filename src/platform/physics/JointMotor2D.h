#pragma once
// Settings records of the 2D joints, written in scene files as small objects:
//   "motor": {"motorSpeed": -200, "maxMotorTorque": 10000}
//   "limits": {"min": -30, "max": 30}
//   "suspension": {"frequency": 4, "dampingRatio": 0.7, "angle": 90}
// Keys left out keep their defaults.
#include "platform/schema/FieldTraits.h"

// A joint motor: the relative turning speed it drives towards, in degrees per
// second (negative turns clockwise, which rolls a wheel towards +x), and the
// most torque it may use to get there, in newton-metres.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    bool operator==(const JointMotor2D&) const = default;
};

// Hinge limits in degrees, relative to the angle the two bodies had when the joint was made.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    bool operator==(const JointAngleLimits2D&) const = default;
};

// A wheel's spring: its frequency in hertz (0: a rigid axle), its damping ratio,
// and the direction of travel in degrees, in the body's own frame (90: straight up).
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;
    bool operator==(const JointSuspension2D&) const = default;
};

template <>
struct FieldTraits<JointMotor2D> {
    static void Load(JointMotor2D& v, const json& j, LoadContext&);
    static void Save(const JointMotor2D& v, json& out);
    static void Copy(JointMotor2D& d, const JointMotor2D& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<JointAngleLimits2D> {
    static void Load(JointAngleLimits2D& v, const json& j, LoadContext&);
    static void Save(const JointAngleLimits2D& v, json& out);
    static void Copy(JointAngleLimits2D& d, const JointAngleLimits2D& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<JointSuspension2D> {
    static void Load(JointSuspension2D& v, const json& j, LoadContext&);
    static void Save(const JointSuspension2D& v, json& out);
    static void Copy(JointSuspension2D& d, const JointSuspension2D& s, const CopyContext&) { d = s; }
};
