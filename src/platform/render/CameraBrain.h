#pragma once
// Sits beside the rendering camera and gives it the live virtual camera's
// pose each frame (in LateUpdate, after game code has moved things). When the
// live virtual camera changes, the camera eases from where it was to the new
// one over blendTime seconds of game time; the first one is taken at once.
// With no virtual camera enabled the camera is left where it is.
#include "platform/object/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    float blendTime = 0.5f;

    // The virtual camera being shown (or blended to), null before the first one.
    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }

    void LateUpdate() override;
    static void Describe(Schema<CameraBrain>& s);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 0;
    };
    Pose CurrentPose(const Camera& camera) const;
    static Pose PoseOf(const VirtualCamera& v, const Camera& camera);
    void Apply(const Pose& pose, Camera& camera);

    Ref<VirtualCamera> live_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    Pose from_;
};
