/*
 * Drives the camera beside it from the live virtual camera, once per LateUpdate. Virtual cameras
 * update their poses first, then the live one is chosen and its pose is either applied directly or
 * mixed with the pose saved when the live camera last changed. The target is read afresh each
 * frame, so a blend follows a moving virtual camera.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace {
float Ease(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void CameraBrain::Describe(Schema<CameraBrain>& s) { s.Field("blendTime", &CameraBrain::blendTime); }

void CameraBrain::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float dt = Time::deltaTime();
    for (VirtualCamera* v : GameObject::FindObjectsOfType<VirtualCamera>()) v->UpdatePose(dt);
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    if (live != live_.get()) {
        // Blend from wherever the camera is now, which may be mid-way through another blend.
        blending_ = live_.get() != nullptr && blendTime > 0;
        from_ = CurrentPose(*camera);
        blendElapsed_ = 0;
        // Stored even when no blend starts, so the change is handled once.
        live_ = live;
    }
    const Pose target = PoseOf(*live, *camera);
    if (!blending_) {
        Apply(target, *camera);
        return;
    }
    blendElapsed_ += dt;
    const float t = Ease(std::clamp(blendElapsed_ / blendTime, 0.f, 1.f));
    Apply({Vector3::Lerp(from_.position, target.position, t), Quaternion::Slerp(from_.rotation, target.rotation, t),
           from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * t},
          *camera);
    if (blendElapsed_ >= blendTime) blending_ = false;
}

CameraBrain::Pose CameraBrain::CurrentPose(const Camera& camera) const {
    return {transform()->position(), transform()->rotation(), camera.fieldOfView};
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& v, const Camera& camera) {
    // A field of view of 0 or less means the virtual camera leaves the lens as it is.
    return {v.position(), v.rotation(), v.fieldOfView > 0 ? v.fieldOfView : camera.fieldOfView};
}

void CameraBrain::Apply(const Pose& pose, Camera& camera) {
    transform()->SetPositionAndRotation(pose.position, pose.rotation);
    camera.fieldOfView = pose.fieldOfView;
}
