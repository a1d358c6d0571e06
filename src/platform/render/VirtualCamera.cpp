/*
 * Poses a camera that trails one object and faces another, and chooses which such camera is on
 * show. UpdatePose is the way in: it runs Track before Aim, since the facing depends on the
 * position Track has just set. OnEnable hands out the order number Live breaks ties with and
 * clears tracked_, so that the next Track jumps instead of gliding.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"

namespace {
unsigned long long gEnableCounter = 0;

// ln(100): after `damping` seconds only 1% of the distance is left.
constexpr float kResidualLog = 4.60517f;

// The distance left shrinks by the same factor in equal times, so the result does not depend on
// how time is cut into frames. With damping 0.5, going from 0 to 10 in one step of 0.5 s gives
// about 9.9; two steps of 0.25 s give 9, then 9.9.
float Damp(float current, float target, float damping, float dt) {
    if (damping <= 0) return target;
    return current + (target - current) * (1 - std::exp(-kResidualLog * dt / damping));
}

// The rotation whose forward (+z) is `forward` and whose up leans to world up.
Quaternion FacingRotation(Vector3 forward) {
    const Vector3 f = forward.normalized();
    Vector3 r = Vector3::Cross(Vector3::up(), f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();  // looking straight up or down
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix; convert it to a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // The branches keep the divisor s well above zero. Facing -z gives r (-1, 0, 0), u (0, 1, 0)
    // and trace -1, so the u.y branch runs with s = 4 and yields a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
        q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
    }
    return q.normalized();
}
}  // namespace

void VirtualCamera::Describe(Schema<VirtualCamera>& s) {
    s.Field("Priority", &VirtualCamera::Priority);
    s.Field("Follow", &VirtualCamera::Follow);
    s.Field("LookAt", &VirtualCamera::LookAt);
    s.Field("followOffset", &VirtualCamera::followOffset);
    s.Field("damping", &VirtualCamera::damping);
    s.Field("fieldOfView", &VirtualCamera::fieldOfView);
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* v : GameObject::FindObjectsOfType<VirtualCamera>()) {
        if (!live || v->Priority > live->Priority ||
            (v->Priority == live->Priority && v->enabledOrder_ > live->enabledOrder_)) {
            live = v;
        }
    }
    return live;
}

void VirtualCamera::OnEnable() {
    enabledOrder_ = ++gEnableCounter;
    tracked_ = nullptr;  // a camera coming back takes its place at once
}

void VirtualCamera::UpdatePose(float deltaTime) {
    // A second call in the same frame would damp the same stretch of time twice.
    if (updatedFrame_ == Time::frameCount()) return;
    updatedFrame_ = Time::frameCount();
    Track(deltaTime);
    Aim();
}

void VirtualCamera::Track(float dt) {
    Transform* target = Follow.get();
    if (!target) {
        // Forgetting the target makes the next one count as new, even if it is the same object, so
        // the camera jumps to it.
        tracked_ = nullptr;
        return;
    }
    const Vector3 goal = target->position() + followOffset;
    if (tracked_.get() != target) {
        tracked_ = target;
        transform()->SetPosition(goal);
        return;
    }
    const Vector3 p = transform()->position();
    transform()->SetPosition({Damp(p.x, goal.x, damping.x, dt), Damp(p.y, goal.y, damping.y, dt),
                              Damp(p.z, goal.z, damping.z, dt)});
}

void VirtualCamera::Aim() {
    const Transform* target = LookAt.get();
    if (!target) return;
    const Vector3 towards = target->position() - transform()->position();
    // Within 1e-5 units there is no usable direction, so the rotation stays as it was.
    if (towards.sqrMagnitude() < 1e-10f) return;
    transform()->SetRotation(FacingRotation(towards));
}

Vector3 VirtualCamera::position() const { return transform()->position(); }
Quaternion VirtualCamera::rotation() const { return transform()->rotation(); }
