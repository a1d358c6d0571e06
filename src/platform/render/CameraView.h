#pragma once
// What a frame is seen through: the rendering camera's pose and matrices,
// taken once at the start of drawing.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Camera;

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    Vector3 forward{0, 0, 1};
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;

    static CameraView Of(const Camera& camera);
    // Distance in front of the camera, along its forward.
    float Depth(Vector3 world) const { return Vector3::Dot(world - position, forward); }
};
