/*
 * Copies the camera's pose and matrices into one value, so later camera changes do not affect it.
 */
#include "platform/render/CameraView.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.position = camera.transform()->position();
    v.rotation = camera.transform()->rotation();
    v.forward = v.rotation * Vector3::forward();
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    // Column-vector order: the view applies first, then the projection.
    v.viewProjection = v.projection * v.view;
    return v;
}
