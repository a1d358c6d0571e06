/*
 * Builds a world-space ray from a screen point and casts it, and caches the main camera for its
 * callers.
 */
#include "construction/PointerRay.h"

#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

namespace {
Ref<Camera> gMain;
}  // namespace

Camera* PointerRay::MainCamera() {
    Camera* c = gMain.get();
    // Tested on each call, so a destroyed or disabled camera is replaced at once. A failed lookup
    // stores null, and the next call searches again.
    if (!c || !c->isActiveAndEnabled()) {
        c = Camera::main();
        gMain = c;
    }
    return c;
}

PointerRay PointerRay::Through(const Camera& camera, Vector3 screen) {
    PointerRay r;
    r.N = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane});
    r.F = camera.ScreenToWorldPoint({screen.x, screen.y, camera.farClipPlane});
    return r;
}

bool PointerRay::Cast(int layerMask, RaycastHit& hit, float maxDistance) const {
    return Physics::Raycast(ray(), hit, maxDistance, layerMask);
}
