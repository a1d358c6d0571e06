/*
 * Answers 2D ray and point queries from the Box2D world, filtered by layer and trigger. The
 * queries peek at the world and come back empty when there is none, whereas the gravity calls use
 * Get. Each query syncs transforms before it looks at shapes. Raycast and OverlapPoint go through
 * Box2D callbacks that keep the accepted fixture; GetRayIntersection walks the colliders itself,
 * because it needs their z positions.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace {
// How far an unbounded ray reaches: far beyond any level, short enough that
// float fractions along it still place the hit within a millimetre.
constexpr float kUnbounded = 10000.f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Wanted(b2Fixture* f, int layerMask, bool triggers) {
    return (triggers || !f->IsSensor()) && Physics2D::InMask(*ColliderOf(f), layerMask);
}

class NearestAlongRay final : public b2RayCastCallback {
public:
    NearestAlongRay(int mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Wanted(f, mask_, triggers_)) return -1;  // look past it
        best = f;
        point_ = point;
        normal_ = normal;
        fraction_ = fraction;
        // Box2D reports fixtures in no particular order. Returning the fraction shortens the ray
        // to this hit, so later reports cannot be further away and the last one kept is the
        // nearest.
        return fraction;  // nothing further than this counts any more
    }
    b2Fixture* best = nullptr;
    b2Vec2 point_, normal_;
    float fraction_ = 0;

private:
    int mask_;
    bool triggers_;
};

class ContainsPoint final : public b2QueryCallback {
public:
    ContainsPoint(b2Vec2 p, int mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        // The box query finds candidates by their bounds, so the exact test decides. True
        // continues the search and false ends it: where colliders overlap, the first match Box2D
        // visits wins.
        if (!Wanted(f, mask_, triggers_) || !f->TestPoint(p_)) return true;
        found = ColliderOf(f);
        return false;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 p_;
    int mask_;
    bool triggers_;
};

Collider2D* FirstContaining(PhysicsWorld2D& world, Vector2 point, int layerMask) {
    ContainsPoint q(ToB2(point), layerMask, world.queriesHitTriggers);
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    world.world().QueryAABB(&q, box);
    return q.found;
}

RaycastHit2D HitOn(Collider2D* c, Vector2 point, Vector2 normal, float distance, float fraction) {
    RaycastHit2D hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.fraction = fraction;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = c->transform();
    return hit;
}
}  // namespace

bool Physics2D::InMask(const Collider2D& c, int layerMask) {
    const int layer = c.gameObject()->layer;
    // The range check keeps the shift valid. Layer 3 tests the bit worth 8.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

Vector2 Physics2D::gravity() { return PhysicsWorld2D::Get().gravity(); }

void Physics2D::SetGravity(Vector2 g) { PhysicsWorld2D::Get().SetGravity(g); }

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Peek()) w->SyncTransforms();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    const Vector2 d = direction.normalized();
    // Written as a negation so a NaN distance fails as well. Zero passes, which still allows the
    // inside test below.
    if (!world || d.sqrMagnitude() == 0 || !(distance >= 0)) return {};
    world->SyncTransforms();
    // A Box2D ray does not hit a solid shape it starts inside, so that case is tested first and
    // reported at distance 0, its normal facing back along the ray.
    if (world->queriesStartInColliders) {
        if (Collider2D* inside = FirstContaining(*world, origin, layerMask)) return HitOn(inside, origin, -d, 0, 0);
    }
    const float length = std::min(distance, kUnbounded);
    if (length <= 0) return {};
    NearestAlongRay ray(layerMask, world->queriesHitTriggers);
    world->world().RayCast(&ray, ToB2(origin), ToB2(origin + d * length));
    if (!ray.best) return {};
    // With distance 20, a hit at fraction 0.25 lies 5 units away; an infinite distance has no
    // meaningful fraction and reports 0.
    return HitOn(ColliderOf(ray.best), FromB2(ray.point_), FromB2(ray.normal_), ray.fraction_ * length,
                 std::isfinite(distance) ? ray.fraction_ : 0.f);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    if (!world) return nullptr;
    world->SyncTransforms();
    return FirstContaining(*world, point, layerMask);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    const Vector3 d = ray.direction.normalized();
    // A ray almost parallel to the x/y plane would divide by nearly zero below.
    if (!world || std::fabs(d.z) < 1e-6f) return {};
    world->SyncTransforms();
    Collider2D* best = nullptr;
    float bestT = distance;
    Vector2 bestPoint;
    world->ForEachCollider([&](Collider2D* c) {
        if (!InMask(*c, layerMask) || (c->isTrigger() && !world->queriesHitTriggers)) return;
        // Distance along the ray to the collider's z plane: from z -10 with d.z 0.5, a collider at
        // z 0 gives 20.
        const float t = (c->transform()->position().z - ray.origin.z) / d.z;
        if (t < 0 || t > bestT) return;
        const Vector3 p = ray.origin + d * t;
        if (!c->OverlapPoint({p.x, p.y})) return;
        best = c;
        bestT = t;
        bestPoint = {p.x, p.y};
    });
    if (!best) return {};
    return HitOn(best, bestPoint, {}, bestT, std::isfinite(distance) && distance > 0 ? bestT / distance : 0.f);
}
