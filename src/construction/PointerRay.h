#pragma once
// The ray of the building view through a screen point: from the rendering
// camera's unprojection of the point at its near-clip distance (N) towards
// the unprojection at its far-clip distance (F). The cameras cast it against
// the UI, pick and drag-surface layers; a dragged piece casts it against the
// drag surface to find the pointer point.
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

class Camera;

class PointerRay {
public:
    Vector3 N;
    Vector3 F;

    static PointerRay Through(const Camera& camera, Vector3 screen);
    // The rendering camera (Camera::main), remembered while it stays enabled: looking it
    // up walks every component of the scene, which the pieces and cameras would do each step.
    static Camera* MainCamera();
    Ray ray() const { return Ray(N, F - N); }
    // The nearest 3D collider of the layers along the ray.
    bool Cast(int layerMask, RaycastHit& hit, float maxDistance = Physics::Infinity) const;
    // N + (F - N) * t.
    Vector3 Along(float t) const { return N + (F - N) * t; }
};
