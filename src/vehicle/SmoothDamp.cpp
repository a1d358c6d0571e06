/*
 * Advances a damped spring by one step, with a polynomial in place of the exponential decay.
 */
#include "vehicle/SmoothDamp.h"

#include <algorithm>

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float t = std::max(smoothTime, 0.0001f);
    const float omega = 2.f / t;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float delta = current - target;
    const float temp = (velocity + omega * delta) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (delta + temp) * k;
    // Fading from 1 to 0, a result of -0.1 has passed and becomes 0; starting on the target, the
    // downward test applies.
    const bool passed = (target - current > 0) ? result > target : result <= target;
    if (passed) {
        result = target;
        velocity = 0;
    }
    return result;
}
