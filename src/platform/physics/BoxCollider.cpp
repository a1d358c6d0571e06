#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    s.Inherit<Collider>();
    s.Field("center", &BoxCollider::center_);
    s.Field("size", &BoxCollider::size_);
}

void BoxCollider::Validate() const {
    // Written as a negated >= so that NaN is refused as well; a side of zero passes.
    if (!(size_.x >= 0 && size_.y >= 0 && size_.z >= 0)) throw FieldError("field 'size': no side may be negative");
}

Bounds BoxCollider::bounds() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector3 h = size_ * 0.5f;
    Bounds b(m.MultiplyPoint3x4(center_), {});
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs, so i = 5 gives +x, -y, +z. All eight corners
        // are needed because rotation can make any of them the outermost.
        const Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        b.Encapsulate(m.MultiplyPoint3x4(center_ + corner));
    }
    return b;
}

namespace {
// One slab of the box: narrows [tNear, tFar] to where the ray is between the two faces.
bool Slab(float origin, float dir, float lo, float hi, float& tNear, float& tFar, int axis, int& nearAxis,
          float& nearSign) {
    // A ray almost parallel to the faces would divide by nearly zero. It either misses outright or
    // leaves the range unchanged.
    if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
    // From origin -5 with direction 1 and faces at -1 and 1, the ray enters at 4 and leaves at 6,
    // with normal sign -1.
    float t0 = (lo - origin) / dir, t1 = (hi - origin) / dir;
    float sign = -1;  // entering through the low face
    if (t0 > t1) {
        std::swap(t0, t1);
        sign = 1;
    }
    // The box is entered only once the ray is inside all three slabs, so the latest entry decides
    // the hit face. On a tie the earlier axis stays.
    if (t0 > tNear) {
        tNear = t0;
        nearAxis = axis;
        nearSign = sign;
    }
    tFar = std::min(tFar, t1);
    return tNear <= tFar;
}
}  // namespace

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In the box's own space the box is axis-aligned; distances are measured back in the world.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const Vector3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    if (!Slab(o.x, d.x, lo.x, hi.x, tNear, tFar, 0, axis, sign) ||
        !Slab(o.y, d.y, lo.y, hi.y, tNear, tFar, 1, axis, sign) ||
        !Slab(o.z, d.z, lo.z, hi.z, tNear, tFar, 2, axis, sign)) {
        return false;
    }
    if (axis < 0 || tNear < 0) return false;  // parallel inside, or starting inside the box
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Vector3 point = toWorld.MultiplyPoint3x4(o + d * tNear);
    // tNear counts lengths of ray.direction, so measuring between world points gives the right
    // distance even when that vector is not of unit length.
    const float distance = Vector3::Distance(point, ray.origin);
    if (distance > maxDistance) return false;
    Vector3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    // Normals go through the inverse transpose, so non-uniform scale keeps them square to the face.
    const Vector3 wn{toLocal.at(0, 0) * n.x + toLocal.at(1, 0) * n.y + toLocal.at(2, 0) * n.z,
                     toLocal.at(0, 1) * n.x + toLocal.at(1, 1) * n.y + toLocal.at(2, 1) * n.z,
                     toLocal.at(0, 2) * n.x + toLocal.at(1, 2) * n.y + toLocal.at(2, 2) * n.z};
    hit.point = point;
    hit.normal = wn.normalized();
    hit.distance = distance;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = transform();
    return true;
}
