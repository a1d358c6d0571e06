#pragma once
// A camera pose the rendering camera can take: a CameraBrain beside the
// rendering camera shows the live virtual camera, which is the enabled one
// with the highest Priority, and among those the one enabled most recently.
// So switching views is enabling one virtual camera (and maybe disabling
// another).
//
// With a Follow target the virtual camera moves itself to the target's
// position plus followOffset, each axis approaching with its damping time
// (seconds to cover 99% of the way; 0 follows at once). It jumps straight
// there when it is enabled or given a new target. With a LookAt target it
// turns to face it; otherwise it keeps its own rotation. Without Follow it
// stays wherever game code puts it.
#include "platform/object/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"

class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vector3 followOffset{0, 0, -10};
    Vector3 damping{0.5f, 0.5f, 0.5f};
    float fieldOfView = 0;  // degrees; 0 leaves the rendering camera's own

    // The virtual camera the rendering camera should show, or null when none is enabled.
    static VirtualCamera* Live();

    // Brings the pose up to date for this frame (once per frame, however often asked).
    void UpdatePose(float deltaTime);
    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    static void Describe(Schema<VirtualCamera>& s);

private:
    void Track(float deltaTime);
    void Aim();

    unsigned long long enabledOrder_ = 0;
    long long updatedFrame_ = -1;
    Ref<Transform> tracked_;  // the Follow target the pose last settled on
};
