/*
 * Damps x, y and z independently through the scalar overload; callers must keep the same velocity
 * vector between frames.
 */
#include "cameras/VectorSmoothDamp.h"

#include "vehicle/SmoothDamp.h"

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}
