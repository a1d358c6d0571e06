/*
 * Builds, combines and reads back rotations held as four floats. Angles come in and go out in
 * degrees, but the components hold the sine and cosine of half the turn in radians. Euler
 * multiplies three AngleAxis turns, and eulerAngles undoes exactly that order, so the two must
 * change together. Rotating a vector and inverse() rely on unit length; normalized() restores it
 * when rounding has built up.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace {

float Fold360(float deg) {
    float a = std::fmod(deg, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float; this turns it into 0
    // and keeps the range half open.
    if (a >= 360.f) a -= 360.f;
    return a;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    // The product q * v * inverse(q) reduced to two cross products, which holds for unit
    // quaternions.
    Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation matrix of qy*qx*qz, read back.
    float sinX = 2.f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        ex = std::asin(sinX);
        // At x = 90 the y and z turns share an axis, so just their difference can be read:
        // Euler(90, 30, 10) comes back as (90, 20, 0), the same rotation. At x = -90 it is their
        // sum.
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    return {Fold360(ex * Mathf::Rad2Deg), Fold360(ey * Mathf::Rad2Deg), Fold360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b blends along the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal inputs sin(theta) nears 0 and the divisions below would lose precision or
    // give NaN, so a straight blend is rescaled instead.
    if (dot > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180; the min
    // keeps rounding above 1 from making acos return NaN.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(dot, 1.f)) * Mathf::Rad2Deg;
}
