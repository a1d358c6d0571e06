/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices, using the object's transform, the lens fields and the screen size. World-to-screen
 * conversions and their inverses pass through viewport space, where depth stays in world units.
 * Both directions and the projection matrix take their vertical scale from TanHalfFov, so picking
 * and drawing agree. Nothing is cached, so a changed pose or lens shows in the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/Screen.h"

namespace {
// A point on the camera's own plane has no screen position; keep the result
// finite (and on the correct side) rather than dividing by zero.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}
}  // namespace

void Camera::Describe(Schema<Camera>& s) {
    s.Field("fieldOfView", &Camera::fieldOfView);
    s.Field("nearClipPlane", &Camera::nearClipPlane);
    s.Field("farClipPlane", &Camera::farClipPlane);
    s.Field("backgroundColor", &Camera::backgroundColor);
    s.Field("minAspect", &Camera::minAspect);
}

Camera* Camera::main() {
    // Fallback only: a tagged camera found later in the loop still wins over this one.
    Camera* first = nullptr;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

float Camera::TanHalfFov() const {
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    const float a = aspect();
    // With fieldOfView 60, minAspect 16:9 and a 4:3 screen, 0.577 * 1.778 / 1.333 gives 0.770, a
    // vertical view of about 75 degrees.
    return minAspect > 0 && a < minAspect ? t * minAspect / a : t;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // The inverse rotation turns the offset from the camera into its own axes, so c.z is the depth
    // along forward.
    const Vector3 c = transform()->rotation().inverse() * (world - transform()->position());
    const float z = SafeDepth(c.z);
    const float t = TanHalfFov();
    // The divisions use the guarded depth, but the returned z is the real one, so points behind
    // the camera keep a negative z.
    return {0.5f + 0.5f * c.x / (z * t * aspect()), 0.5f + 0.5f * c.y / (z * t), c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToCamera(Vector3 v) const {
    const float t = TanHalfFov();
    return {(2 * v.x - 1) * v.z * t * aspect(), (2 * v.y - 1) * v.z * t, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return transform()->position() + transform()->rotation() * ViewportToCamera(viewport);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Depth 1 gives a direction whose camera-space z is 1; the origin below uses the near distance
    // on the same line.
    const Vector3 dir = ViewportToCamera({viewport.x, viewport.y, 1});
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(origin, transform()->rotation() * dir);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Negating z turns the forward +z of the transform into the -z that OpenGL's view space looks
    // along.
    Matrix4x4 flip;
    flip.at(2, 2) = -1;
    return flip * Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float shown = 2 * std::atan(TanHalfFov()) * Mathf::Rad2Deg;
    return Matrix4x4::Perspective(shown, aspect(), nearClipPlane, farClipPlane);
}
