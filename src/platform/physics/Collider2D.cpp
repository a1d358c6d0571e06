/*
 * Keeps a collider's Box2D fixtures in step with its settings and its object's pose. Attaching
 * picks a host, either the body of the nearest Rigidbody2D or a static body of its own; the
 * subclass then builds its shapes through the frame that maps collider space to that host. A set
 * host_ marks the collider as attached, and rebuilds and queries give up without it. Moves are
 * noticed by comparing pose versions, after which the collider changes host, rebuilds or moves its
 * static body. Bounds come from the outline and the transform, so they need no fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

void Collider2D::Describe(Schema<Collider2D>& s) {
    s.Field("isTrigger", &Collider2D::isTrigger_);
    s.Field("offset", &Collider2D::offset_);
    s.Field("density", &Collider2D::density_);
    s.Field("friction", &Collider2D::friction_);
    s.Field("bounciness", &Collider2D::bounciness_);
}

void Collider2D::Validate() const {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(density_ >= 0)) throw FieldError("field 'density': must be 0 or more");
    if (!(friction_ >= 0)) throw FieldError("field 'friction': must be 0 or more");
    if (!(bounciness_ >= 0 && bounciness_ <= 1)) throw FieldError("field 'bounciness': must lie in 0..1");
    ValidateShape();
}

// ---------------------------------------------------------------- frames

Vector2 Collider2D::ShapeFrame::Map(Vector2 local) const {
    // Scale, then turn, then shift: (1, 0) with scale (2, 1), a quarter turn (c = 0, s = 1) and a
    // shift of (5, 0) lands at (5, 2).
    const float x = local.x * scale.x, y = local.y * scale.y;
    return {c * x - s * y + tx, s * x + c * y + ty};
}

float Collider2D::ShapeFrame::MapRadius(float r) const {
    // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at scale
    // (-3, 2) gives 1.5. Without fabs a mirrored object could get a negative radius.
    return r * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool Collider2D::ShapeFrame::SameAs(const ShapeFrame& o) const {
    // The tolerance keeps rounding in the recomputed relative pose from forcing a rebuild when
    // collider and body move together.
    constexpr float e = 1e-6f;
    return std::fabs(c - o.c) < e && std::fabs(s - o.s) < e && std::fabs(tx - o.tx) < e &&
           std::fabs(ty - o.ty) < e && std::fabs(scale.x - o.scale.x) < e && std::fabs(scale.y - o.scale.y) < e;
}

Collider2D::ShapeFrame Collider2D::CurrentFrame() const {
    const Frame2D mine = Frame2D::Of(*transform());
    ShapeFrame f;
    // Box2D bodies have no scale, so it has to go into the shapes themselves, for static colliders
    // too.
    f.scale = mine.scale;
    if (!body_) return f;  // an own static body sits at the object's pose
    // The collider's pose as seen from its body: with the body at (3, 0) and the collider at (5,
    // 0), neither turned, tx is 2.
    const b2Transform rel = b2MulT(Frame2D::Of(*body_->transform()).Rigid(), mine.Rigid());
    f.c = rel.q.c;
    f.s = rel.q.s;
    f.tx = rel.p.x;
    f.ty = rel.p.y;
    return f;
}

// ---------------------------------------------------------------- attachment

Rigidbody2D* Collider2D::FindBody(const Rigidbody2D* exclude) const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent. An
    // excluded body is passed over and the search goes on upwards.
    for (const GameObject* o = gameObject(); o; o = o->parentObject()) {
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
            if (rb != exclude) return rb;
        }
    }
    return nullptr;
}

// While attached, the body in use answers, which is null for a static collider. Otherwise the
// hierarchy is searched, so a disabled collider can still name a body.
Rigidbody2D* Collider2D::attachedRigidbody() const { return host_ ? body_ : FindBody(nullptr); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() { Detach(); }

void Collider2D::Attach(const Rigidbody2D* exclude) {
    // A second call while attached must do nothing, or the fixtures would be made twice.
    if (host_) return;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    if (Rigidbody2D* rb = FindBody(exclude)) {
        if (!rb->body()) return;  // the body picks its colliders up when it is made
        body_ = rb;
        host_ = rb->body();
    } else {
        const Frame2D f = Frame2D::Of(*transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(f.position);
        def.angle = f.angle;
        world.StartOverIfEmpty();
        ownStatic_ = world.world().CreateBody(&def);
        host_ = ownStatic_;
        world.AddStaticCollider(this);
    }
    // Needs host_ and body_ set: AddShape creates fixtures on the first, and CurrentFrame picks
    // the frame by the second. The body is told last, when the fixtures exist.
    CreateFixtures();
    if (body_) body_->ColliderAttached(this);
}

void Collider2D::Detach() {
    if (!host_) return;
    // Without a world the Box2D pointers are just dropped, not used.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Peek()) {
        // Goes before DestroyBody, which frees the fixtures still on the body and would leave
        // these pointers dangling.
        DestroyFixtures();
        if (ownStatic_) {
            world->RemoveStaticCollider(this);
            world->world().DestroyBody(ownStatic_);
        }
    }
    fixtures_.clear();
    // Remembered because the fields are cleared before the body is told: during ColliderDetached
    // this collider already counts as unattached.
    Rigidbody2D* was = body_;
    ownStatic_ = nullptr;
    host_ = nullptr;
    body_ = nullptr;
    if (was) was->ColliderDetached(this);
}

void Collider2D::CreateFixtures() {
    // Kept so that CheckRelativePose and SyncStaticPose can tell later whether the shapes still
    // fit the pose.
    frame_ = CurrentFrame();
    BuildShapes(frame_);
    RecordPose();
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) host_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    // CreateFixture copies the shape, so callers may pass one that lives on their stack.
    def.shape = &shape;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // The way back from a fixture to its collider; OverlapGatherer relies on it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(host_->CreateFixture(&def));
}

Vector2 Collider2D::UpInShapeSpace() const {
    if (body_ || !host_) return {};
    // With gravity (0, -10) and the static body turned by a quarter turn, world up (0, 1) comes
    // out as (1, 0) in the body's space. Gravity too weak to divide by gives zero instead.
    const b2Vec2 g = host_->GetWorld()->GetGravity();
    const float length = g.Length();
    if (length <= b2_epsilon) return {};
    // An own static body sits at the object's pose: its turn is the shapes' turn.
    return FromB2(host_->GetLocalVector(-(1 / length) * g));
}

void Collider2D::AddPolygon(const ShapeFrame& frame, const std::vector<Vector2>& corners) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (Vector2 c : corners) {
        const b2Vec2 q = ToB2(frame.Map(c));
        // A corner within b2_linearSlop of one already kept is dropped, as is one beyond the
        // array's capacity, so v never overflows.
        bool distinct = n < b2_maxPolygonVertices;
        for (int i = 0; i < n && distinct; ++i) distinct = b2DistanceSquared(q, v[i]) > b2_linearSlop * b2_linearSlop;
        if (distinct) v[n++] = q;
    }
    float area = 0;
    // The shoelace sum, twice the signed area: a unit square gives 2 or -2 depending on winding. A
    // mirroring scale flips the winding, hence the fabs below.
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    if (n >= 3 && std::fabs(area) * 0.5f > b2_linearSlop * b2_linearSlop) {
        b2PolygonShape shape;
        shape.Set(v, n);
        AddShape(shape);
    } else if (!reportedThin_) {
        reportedThin_ = true;
        Log::Error(Type().name + " on '" + ObjectPath(gameObject()) + "': a part is too thin for the physics world and is left out");
    }
}

void Collider2D::Rebuild() {
    if (!host_) return;
    DestroyFixtures();
    CreateFixtures();
    // New fixtures change the mass Box2D works out for the body, so the mass has to be applied
    // again.
    if (body_) body_->ApplyMass();
}

void Collider2D::RecordPose() { seenVersion_ = transform()->poseVersion(); }

bool Collider2D::Rehomed() {
    // A static collider has a null body_, so finding no body means nothing changed. When it did
    // change, Detach must come first, because Attach returns at once while host_ is set.
    if (FindBody(nullptr) == body_) return false;
    Detach();
    Attach();
    return true;
}

void Collider2D::CheckRelativePose() {
    const unsigned long long v = transform()->poseVersion();
    if (v == seenVersion_) return;
    seenVersion_ = v;
    // The version also rises when the whole body moves, so the frames are compared before
    // rebuilding. After a change of home that is not needed, as attaching already made fresh
    // fixtures.
    if (!Rehomed() && !CurrentFrame().SameAs(frame_)) Rebuild();
}

void Collider2D::SyncStaticPose() {
    const unsigned long long v = transform()->poseVersion();
    // Changing home may leave ownStatic_ null, so nothing below may run after it.
    if (v == seenVersion_ || Rehomed()) return;
    const Frame2D f = Frame2D::Of(*transform());
    const bool turned = std::fabs(f.angle - ownStatic_->GetAngle()) > 1e-6f;
    const bool scaled = std::fabs(f.scale.x - frame_.scale.x) > 1e-6f || std::fabs(f.scale.y - frame_.scale.y) > 1e-6f;
    if (scaled) Rebuild();
    ownStatic_->SetTransform(ToB2(f.position), f.angle);
    // Which side is up is read from the body's turn, so that is built once the body has turned.
    if (!scaled && turned && ShapesFaceUp()) Rebuild();
    seenVersion_ = v;
}

// ---------------------------------------------------------------- settings

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    // Existing fixtures take the flag in place; ones made later get it from isTrigger_ in
    // AddShape.
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    // Box2D contacts that already exist keep their old friction; new contacts use this value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // Box2D does not adjust a body's mass when a fixture's density changes, so it is applied here.
    if (body_) body_->ApplyMass();
}

// ---------------------------------------------------------------- queries

Bounds Collider2D::bounds() const {
    // Asked for every piece at every step: the outline's buffer is kept between calls.
    thread_local std::vector<Vector2> points;
    points.clear();
    float radius = 0;
    Outline(points, radius);
    // The same outline (bit for bit) at the same pose makes the same box.
    KeptBounds& kept = keptBounds_;
    const unsigned long long pose = transform()->poseVersion();
    // Comparing the outline as well as the pose catches a changed size, offset or radius without
    // the setters having to clear the kept box.
    const bool same = kept.made && kept.pose == pose && kept.outline.size() == points.size() &&
                      std::memcmp(&kept.radius, &radius, sizeof radius) == 0 &&
                      (points.empty() || std::memcmp(kept.outline.data(), points.data(), points.size() * sizeof(Vector2)) == 0);
    if (same) return kept.bounds;
    kept.made = true;
    kept.pose = pose;
    // Copied before ToWorld turns the points into world space, since the next call compares
    // collider-local points.
    kept.outline.assign(points.begin(), points.end());
    kept.radius = radius;
    const Frame2D f = Frame2D::Of(*transform());
    const float r = radius * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
    const float z = transform()->position().z;
    // The result when the outline has no points: an empty box at the object's position. Otherwise
    // the first point's box replaces it, because that position may lie outside the shape.
    Bounds b({f.position.x, f.position.y, z}, {0, 0, 0});
    bool first = true;
    f.ToWorld(points);
    for (Vector2 w : points) {
        // Bounds takes full sides, not halves: radius 0.5 at scale (2, 1) gives r = 1 and a box 2
        // wide.
        const Bounds box({w.x, w.y, z}, {2 * r, 2 * r, 0});
        if (first) {
            b = box;
            first = false;
        } else {
            b.Encapsulate(box);
        }
    }
    kept.bounds = b;
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!host_ || !host_->IsEnabled()) return false;
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint(ToB2(point))) return true;
    }
    return false;
}

namespace {
// The solid parts of two shapes cross: their cores (the shapes without Box2D's
// contact skin) meet, a circle counting with its radius.
bool CoresCross(const b2Shape* a, int childA, const b2Shape* b, int childB, const b2Transform& xa,
                const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, childA);
    in.proxyB.Set(b, childB);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so a fresh one must say it is empty.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    const auto solidRadius = [](const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.f; };
    // Leaving out the radii also drops a circle's real one, so it is added back: two circles of
    // radius 0.5 with centres 0.9 apart cross, as 0.9 < 1. Crossing polygons have distance 0, and
    // the small margin lets them pass the strict comparison.
    return out.distance < solidRadius(a) + solidRadius(b) + 10 * b2_epsilon;
}

// Gathers distinct colliders whose shapes touch (or cross) one child shape of a query collider.
class OverlapGatherer final : public b2QueryCallback {
public:
    OverlapGatherer(const b2Fixture* self, int child, const Rigidbody2D* ownBody, bool triggers,
                    bool ignoreTouching, std::vector<Collider2D*>& out)
        : self_(self), child_(child), ownBody_(ownBody), triggers_(triggers), ignoreTouching_(ignoreTouching),
          out_(out) {}

    bool ReportFixture(b2Fixture* f) override {
        auto* other = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        const auto* mine = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(self_)->GetUserData().pointer);
        // Returning true tells Box2D to go on with the query; false would end it and lose later
        // colliders. Parts of the same body are skipped.
        if (other == mine || (ownBody_ && other->attachedRigidbody() == ownBody_)) return true;
        if (f->IsSensor() && !triggers_) return true;
        // The list is shared by the queries for all fixtures and child shapes, so a collider may
        // turn up repeatedly.
        if (std::find(out_.begin(), out_.end(), other) != out_.end()) return true;
        const b2Transform& xa = self_->GetBody()->GetTransform();
        const b2Transform& xb = f->GetBody()->GetTransform();
        // The query matches bounding boxes, so the real shapes are still tested, child by child; a
        // chain has one child per edge.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            const bool hit = ignoreTouching_ ? CoresCross(self_->GetShape(), child_, f->GetShape(), i, xa, xb)
                                             : b2TestOverlap(self_->GetShape(), child_, f->GetShape(), i, xa, xb);
            if (hit) {
                out_.push_back(other);
                break;
            }
        }
        return true;
    }

private:
    const b2Fixture* self_;
    int child_;
    const Rigidbody2D* ownBody_;
    bool triggers_;
    bool ignoreTouching_;
    std::vector<Collider2D*>& out_;
};
}  // namespace

int Collider2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    // Cleared before the early return, so a disabled collider leaves no old results behind.
    results.clear();
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    if (!world || !host_ || !host_->IsEnabled()) return 0;
    // Has to run before the loop, so that the fixtures and the host's transform are read after
    // pending moves.
    world->SyncTransforms();
    // Triggers count when both the world's setting and the filter allow them.
    const bool triggers = world->queriesHitTriggers && filter.useTriggers;
    for (const b2Fixture* f : fixtures_) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, host_->GetTransform(), i);
            OverlapGatherer g(f, i, body_, triggers, filter.ignoreTouching, results);
            world->world().QueryAABB(&g, box);
        }
    }
    return static_cast<int>(results.size());
}
