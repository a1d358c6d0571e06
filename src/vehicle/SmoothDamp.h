#pragma once
// Critically damped smoothing of a value towards a target, with no speed
// limit. `velocity` is the caller's state and carries over between calls;
// `smoothTime` is roughly the seconds it takes to get there, `dt` the time
// advanced by this call (the fixed step inside a physics step, the frame time
// in a frame update). The result never passes the target: when it would, it
// lands on it and the velocity state is cleared.

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
