#pragma once
// A debugging aid for physics scenes: keeps the motors of every wheel joint on
// its object and below running (or stopped) at a set speed, so a test vehicle
// drives by itself. Not part of the game; the playground scene and tests use it.
#include "platform/object/Component.h"

template <class T>
class Schema;

class MotorDriver : public Component {
public:
    float motorSpeed = -360;  // degrees per second; negative drives towards +x
    float maxMotorTorque = 500;
    bool driving = true;

    void Drive() { driving = true; }
    void Stop() { driving = false; }
    void FixedUpdate() override;

    static void Describe(Schema<MotorDriver>& s);
};
