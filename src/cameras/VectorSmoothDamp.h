#pragma once
// Smooth-damp on 3-vectors for the cameras: the vehicle's critically damped
// smoothing applied to each axis, with the velocity state kept per axis in
// `velocity`. `dt` is the frame time.
#include "platform/math/Vector3.h"

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt);
