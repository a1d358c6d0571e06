/*
 * Ties two bodies, or one body and the world's ground, with a Box2D joint that subclasses build in
 * CreateNative. TryCreate does the work once both bodies exist: the first time it takes the
 * connected anchor and reference angle from the current poses, and later it reuses them until a
 * setter clears resolved_. DestroyNative and NativeGone both empty native_, which is how the other
 * methods tell whether a joint exists.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

// Infinite limits mean unbreakable, and ShouldBreak skips its work when both are infinite.
Joint2D::Joint2D()
    : breakForce_(std::numeric_limits<float>::infinity()), breakTorque_(std::numeric_limits<float>::infinity()) {}

void Joint2D::Describe(Schema<Joint2D>& s) {
    s.Field("connectedBody", &Joint2D::connectedBody_);
    s.Field("anchor", &Joint2D::anchor_);
    s.Field("connectedAnchor", &Joint2D::connectedAnchor_);
    s.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
    s.Field("enableCollision", &Joint2D::enableCollision_);
    s.Field("breakForce", &Joint2D::breakForce_);
    s.Field("breakTorque", &Joint2D::breakTorque_);
}

void Joint2D::Validate() const {
    const Rigidbody2D* own = attachedRigidbody();
    if (!own) throw FieldError("a joint needs a Rigidbody2D on its own object");
    if (connectedBody_.get() == own) throw FieldError("field 'connectedBody': a joint cannot connect its body to itself");
    // Written as a negation so that NaN fails too; infinity passes.
    if (!(breakForce_ > 0)) throw FieldError("field 'breakForce': must be more than 0");
    if (!(breakTorque_ > 0)) throw FieldError("field 'breakTorque': must be more than 0");
    ValidateJoint();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody2D>(); }

// ---------------------------------------------------------------- lifecycle

void Joint2D::OnEnable() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    // Registering comes before the attempt, so the joint stays known to the world even if
    // TryCreate finds a body missing.
    world.AddJoint(this);
    // TryCreate may fix the anchor and angle from the body poses, so the sync has to come first.
    world.SyncTransforms();
    TryCreate();
}

void Joint2D::OnDisable() {
    DestroyNative();
    if (PhysicsWorld2D* world = PhysicsWorld2D::Peek()) world->RemoveJoint(this);
}

// After an earlier OnDisable, native_ is already null and DestroyNative has nothing to destroy.
void Joint2D::OnDestroy() { OnDisable(); }

void Joint2D::OnCopied(const Component& original, const CopyContext&) {
    const auto& o = static_cast<const Joint2D&>(original);
    // native_ is not taken over: two components must not own one Box2D joint.
    resolved_ = o.resolved_;
    pinned_ = o.pinned_;
    referenceAngle_ = o.referenceAngle_;
}

bool Joint2D::TryCreate() {
    if (native_) return true;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) return false;
    Rigidbody2D* other = connectedBody_.get();
    // A set body must have its Box2D body. With none set, a joint once resolved against a real
    // body has lost it and stays unmade, while a pinned or unresolved one goes on to use the
    // ground.
    if (other ? !other->body() : resolved_ && !pinned_) return false;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    b2Body* a = own->body();
    b2Body* b = other ? other->body() : world.ground();
    // Box2D does not allow a joint between a body and itself.
    if (a == b) return false;
    if (!resolved_) {
        // Goes through world space: with a at (2, 0), b at (5, 0), both unturned, and anchor (1,
        // 0), the world point is (3, 0) and the connected anchor (-2, 0).
        if (autoConfigureConnectedAnchor_) connectedAnchor_ = FromB2(b->GetLocalPoint(a->GetWorldPoint(ToB2(anchor_))));
        referenceAngle_ = b->GetAngle() - a->GetAngle();
        resolved_ = true;
        pinned_ = !other;
    }
    native_ = CreateNative(world.world(), {a, b, anchor_, connectedAnchor_, referenceAngle_});
    return native_ != nullptr;
}

void Joint2D::DestroyNative() {
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    // Without a world the Box2D joint has gone too, so the pointer is just cleared.
    if (native_ && world) world->world().DestroyJoint(native_);
    native_ = nullptr;
}

void Joint2D::Recreate() {
    DestroyNative();
    if (isActiveAndEnabled()) TryCreate();
}

bool Joint2D::ShouldBreak(float invDt) const {
    if (!native_) return false;
    if (std::isinf(breakForce_) && std::isinf(breakTorque_)) return false;
    // Box2D keeps impulses, and invDt turns them into forces: 10 newton-seconds over a 0.02 s step
    // is 500 newtons.
    return native_->GetReactionForce(invDt).Length() > breakForce_ ||
           std::fabs(native_->GetReactionTorque(invDt)) > breakTorque_;
}

// ---------------------------------------------------------------- settings

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // The stored angle, and an automatic anchor, belong to the old body and must be taken again.
    resolved_ = false;
    Recreate();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    // Resolving again also takes a new reference angle from the present pose; with a fixed
    // connected anchor the old angle stays.
    if (autoConfigureConnectedAnchor_) resolved_ = false;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    // Otherwise the next resolve would overwrite the anchor given here.
    autoConfigureConnectedAnchor_ = false;
    Recreate();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Recreate();
}

Vector2 Joint2D::reactionForce() const {
    return native_ ? FromB2(native_->GetReactionForce(1.f / Time::fixedDeltaTime())) : Vector2{};
}

float Joint2D::reactionTorque() const {
    return native_ ? native_->GetReactionTorque(1.f / Time::fixedDeltaTime()) : 0.f;
}
