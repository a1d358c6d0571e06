/*
 * Reduces a 3D pose to position, z turn and scale in the x/y plane, and maps points through it.
 * Both ToWorld forms share Place, so they agree.
 */
#include "platform/physics/Frame2D.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"

Frame2D Frame2D::Of(const Transform& t) {
    Frame2D f;
    const Vector3 p = t.position();
    f.position = {p.x, p.y};
    f.angle = TwistAboutZ(t.rotation());
    const Vector3 s = t.lossyScale();
    f.scale = {s.x, s.y};
    return f;
}

namespace {
Vector2 Place(const Frame2D& f, float c, float s, Vector2 local) {
    // The order is scale, turn, move: with scale (2, 1), a quarter turn and position (5, 0), local
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    const Vector2 v{local.x * f.scale.x, local.y * f.scale.y};
    return {f.position.x + c * v.x - s * v.y, f.position.y + s * v.x + c * v.y};
}
}  // namespace

Vector2 Frame2D::ToWorld(Vector2 local) const { return Place(*this, std::cos(angle), std::sin(angle), local); }

void Frame2D::ToWorld(std::vector<Vector2>& points) const {
    const float c = std::cos(angle), s = std::sin(angle);
    for (Vector2& p : points) p = Place(*this, c, s, p);
}

float TwistAboutZ(const Quaternion& q) {
    // Swing-twist split: the twist about z keeps only the z and w parts.
    if (std::fabs(q.z) < 1e-9f && std::fabs(q.w) < 1e-9f) return 0;  // a half turn about a horizontal axis
    // Doubling can leave the half-open range: z = w = -0.707 gives -270 degrees, folded to 90, the
    // same as for the equal rotation z = w = 0.707.
    float a = 2.f * std::atan2(q.z, q.w);
    if (a > Mathf::PI) a -= 2 * Mathf::PI;
    if (a <= -Mathf::PI) a += 2 * Mathf::PI;
    return a;
}

Quaternion TurnAboutZ(const Quaternion& q, float radians) {
    const float h = radians * 0.5f;
    // Multiplying from the left turns about the world axis, not the object's own.
    return (Quaternion{0, 0, std::sin(h), std::cos(h)} * q).normalized();
}
