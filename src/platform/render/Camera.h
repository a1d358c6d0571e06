#pragma once
// The rendering camera: a perspective view along the object's forward (+z)
// with a vertical field of view, near and far clip distances and the screen's
// aspect. Screen positions are pixels with the origin at the bottom-left and
// y up; viewport positions run 0..1 across the screen; the z of a screen or
// viewport point is the distance in front of the camera, in world units.
//
// Every conversion is computed here from the pose and lens alone, so they are
// exact with any drawing backend or none.
//
// With minAspect set, a screen narrower than that aspect widens the vertical
// view instead of cutting the sides: the view is as wide as it would be at
// minAspect, so a 4:3 screen shows what a 16:9 one shows and more above and
// below. Wider screens keep the vertical field of view and see more sideways.
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.49f, 0.71f, 0.87f, 1};
    float minAspect = 0;  // width / height below which the view keeps its width (0: never)

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // tan of half the vertical view actually shown: fieldOfView's, widened on
    // a screen narrower than minAspect.
    float TanHalfFov() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near clip plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // World to camera space in OpenGL's convention (looking along -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    static void Describe(Schema<Camera>& s);

private:
    // A viewport point (z = distance) in camera space (x right, y up, z forward).
    Vector3 ViewportToCamera(Vector3 viewport) const;
};
