/*
 * Turns the component's settings into a Box2D body and keeps that body and the object's transform
 * at the same pose. The member fields stand for the state until CreateBody has run; after that the
 * velocities are read from the live body. For a step, SyncFromTransform takes in poses set by game
 * code, PreStep turns pending moves and frozen axes into velocities, PostStep puts back what
 * PreStep changed, and WriteBack copies the result to the transform. The synced pose and version,
 * renewed by a write in either direction, tell which side holds the newer pose.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace {
// What a body frozen in place weighs for the solver: bodies that hit it stop.
constexpr float kHeldMass = 1e9f;

// Dynamic shares the final return, so a value outside the enum also gives a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// The angle that shows the same turn as `wrapped` and lies nearest `near`: a body's
// running angle stays continuous when its pose is taken from a transform.
float NearestTurn(float wrapped, float near) {
    constexpr float kTurn = 2 * Mathf::PI;
    // With wrapped 0.1 and near 12.5 the quotient is 1.97, which rounds to 2 turns and gives
    // 12.67.
    return wrapped + kTurn * std::round((near - wrapped) / kTurn);
}

// Brings an angle into the range from -pi up to, but not including, pi. fmod keeps the sign of its
// input, hence the added turn for negatives: -3pi/2 becomes -pi/2, then 3pi/2, and comes out as
// pi/2.
float WrapPi(float a) {
    a = std::fmod(a + Mathf::PI, 2 * Mathf::PI);
    if (a < 0) a += 2 * Mathf::PI;
    return a - Mathf::PI;
}
}  // namespace

void Rigidbody2D::Describe(Schema<Rigidbody2D>& s) {
    s.Field("bodyType", &Rigidbody2D::bodyType_);
    s.Field("simulated", &Rigidbody2D::simulated_);
    s.Field("useAutoMass", &Rigidbody2D::useAutoMass_);
    s.Field("mass", &Rigidbody2D::mass_);
    s.Field("autoCenterOfMass", &Rigidbody2D::autoCenterOfMass_);
    s.Field("centerOfMass", &Rigidbody2D::centerOfMass_);
    s.Field("drag", &Rigidbody2D::drag_);
    s.Field("angularDrag", &Rigidbody2D::angularDrag_);
    s.Field("gravityScale", &Rigidbody2D::gravityScale_);
    s.Field("constraints", &Rigidbody2D::constraints_);
    s.Field("velocity", &Rigidbody2D::velocity_);
    s.Field("angularVelocity", &Rigidbody2D::angularVelocity_);
    s.Operation("WakeUp", &Rigidbody2D::WakeUp);
    s.Operation("Sleep", &Rigidbody2D::Sleep);
}

void Rigidbody2D::Validate() const {
    // These checks are written as a negated comparison so that NaN, which compares false with
    // everything, is refused too.
    if (!useAutoMass_ && !(mass_ > 0)) throw FieldError("field 'mass': must be more than 0");
    if (!(drag_ >= 0)) throw FieldError("field 'drag': must be 0 or more");
    if (!(angularDrag_ >= 0)) throw FieldError("field 'angularDrag': must be 0 or more");
    if (!std::isfinite(gravityScale_)) throw FieldError("field 'gravityScale': must be a finite number");
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody2D::OnEnable() {
    if (!body_) {
        CreateBody();
    } else {
        // The body survives a disable, so enabling again just switches it back on, unless
        // simulated_ keeps it out.
        body_->SetEnabled(simulated_);
    }
}

void Rigidbody2D::OnDisable() {
    // A move still waiting is dropped, or it would run when the body is enabled again.
    move_ = {};
    if (!body_) return;
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
    body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    // A Box2D world frees its bodies along with itself, so without a world there is nothing left
    // to destroy here.
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    if (!body_ || !world) return;
    // Colliders that outlive their body become static (or join a body further up).
    const std::vector<Collider2D*> orphans = colliders_;
    // The loop runs over a copy because ColliderDetached erases from colliders_. Letting go comes
    // before DestroyBody, which would destroy the fixtures still on the body.
    for (Collider2D* c : orphans) c->Detach();
    world->RemoveBody(this);
    world->world().DestroyBody(body_);
    body_ = nullptr;
    for (Collider2D* c : orphans) {
        if (c->isActiveAndEnabled()) c->Attach(this);
    }
}

// Reads the original through its accessors, so a copy of a live body starts with the velocities it
// has now and not with those it was loaded with.
void Rigidbody2D::OnCopied(const Component& original, const CopyContext&) {
    const auto& o = static_cast<const Rigidbody2D&>(original);
    velocity_ = o.velocity();
    angularVelocity_ = o.angularVelocity();
    // A transform cannot tell 10 degrees from 370; the running angle carries the whole turns over
    // to the copy's CreateBody.
    runningAngle_ = o.body_ ? o.body_->GetAngle() : o.runningAngle_;
}

// Builds the body from the settings in a fixed order: pose and flags in the definition, then
// colliders, mass, velocities and finally joints, since the later parts depend on the earlier
// ones.
void Rigidbody2D::CreateBody() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const Frame2D f = Frame2D::Of(*transform());
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = ::ToB2(f.position);
    def.angle = NearestTurn(f.angle, runningAngle_);
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = effectiveGravityScale();
    def.fixedRotation = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = simulated_;
    // Leads from a b2Body back to its component; it must be read back as a Rigidbody2D pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Has to come before CreateBody, since the world is no longer empty once this body is in it.
    world.StartOverIfEmpty();
    body_ = world.world().CreateBody(&def);
    // Records the starting pose as already shared, so the transform does not count as moved by
    // game code at the first sync.
    syncedPosition_ = f.position;
    syncedAngle_ = def.angle;
    syncedVersion_ = transform()->poseVersion();
    depth_ = Depth();
    world.AddBody(this);
    AdoptColliders();
    // ColliderAttached has done this for adopted colliders, but a body without any needs its mass
    // as well.
    ApplyMass();
    // Box2D moves with the centre of mass: the velocities apply once it is in place.
    body_->SetLinearVelocity(::ToB2(velocity_));
    body_->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
    // Comes last because a joint may work out its stiffness from the masses of its bodies, as
    // WheelJoint2D does.
    world.CreatePendingJoints();
}

void Rigidbody2D::AdoptColliders() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(false)) {
        // Passes over colliders that are inactive, already here, or that FindBody assigns to a
        // different body.
        if (!c->isActiveAndEnabled() || c->body_ == this || c->FindBody(nullptr) != this) continue;
        c->Detach();
        c->Attach();
    }
}

void Rigidbody2D::ColliderAttached(Collider2D* c) {
    colliders_.push_back(c);
    // Mass, centre and inertia all derive from the fixtures, so a change to the list means working
    // them out again.
    ApplyMass();
}

void Rigidbody2D::ColliderDetached(Collider2D* c) {
    std::erase(colliders_, c);
    ApplyMass();
}

// Counts the ancestors: 0 for a root object, 2 for its grandchild.
int Rigidbody2D::Depth() const {
    int d = 0;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

// ---------------------------------------------------------------- mass and freezing

float Rigidbody2D::effectiveGravityScale() const { return frozenAll() ? 0.f : gravityScale_; }

// Takes the mass data Box2D finds from the fixtures, scales it to the wanted mass and moves it to
// the wanted centre. Bodies of the other types have no mass for the solver and are left alone.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Discards what an earlier SetMassData put in, so the scaling below starts from the fixtures
    // and not from its own last result.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Fixtures without density add up to 0; 1 stands in, which also keeps the division below
    // defined.
    const float autoMass = md.mass > 0 ? md.mass : 1.f;
    // Box2D gives inertia about the body's origin; taking off mass times squared distance leaves
    // it about the centre of mass. With I 5, mass 2 and a centre 1 m away, 3 remains.
    const float centred = md.I - md.mass * b2Dot(md.center, md.center);
    float m = useAutoMass_ ? autoMass : mass_;
    if (frozenAll()) m = kHeldMass;
    const b2Vec2 c = autoCenterOfMass_ ? md.center : ::ToB2(centerOfMass_);
    const float inertia = centred > 0 ? centred * (m / autoMass) : 0.f;
    md.mass = m;
    md.center = c;
    // SetMassData expects inertia about the origin again, so the shift is added back for the
    // chosen centre. Continuing the example with mass_ 6 and the same centre: 3 * 6 / 2 = 9, plus
    // 6 * 1, makes 15.
    md.I = inertia > 0 ? inertia + m * b2Dot(c, c) : 0.f;
    body_->SetMassData(&md);
    body_->SetAwake(true);  // a resting body must feel its new weight
}

void Rigidbody2D::ApplyFreeze() {
    if (!body_) return;
    body_->SetFixedRotation(HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation));
    body_->SetGravityScale(effectiveGravityScale());
    // Must follow SetFixedRotation, which on a change makes Box2D reset the mass data to that of
    // the fixtures.
    ApplyMass();
    b2Vec2 v = body_->GetLinearVelocity();
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    body_->SetLinearVelocity(v);
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // SetType also resets the mass data, so mass and freezing are applied afresh.
    ApplyFreeze();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // While the component is disabled the flag is just stored; OnEnable applies it.
    if (body_ && isActiveAndEnabled()) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Kept in the field too, so that a body created later starts with it.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    // During a move PreStep has set the damping to 0. Storing the value is enough then, as
    // PostStep restores it from the field; the angular drag and gravity setters rely on the same.
    if (body_ && !move_.active) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_ && !move_.active) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ && !move_.active) body_->SetGravityScale(effectiveGravityScale());
}

float Rigidbody2D::mass() const {
    // A wholly frozen body weighs kHeldMass in Box2D, a figure for the solver that is not reported
    // to callers.
    if (useAutoMass_ && body_ && bodyType_ == RigidbodyType2D::Dynamic && !frozenAll()) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // With useAutoMass_ on, the value is kept but has no effect until that is turned off.
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    ApplyMass();
}

Vector2 Rigidbody2D::centerOfMass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return FromB2(body_->GetLocalCenter());
    return autoCenterOfMass_ ? Vector2{} : centerOfMass_;
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
    // Otherwise ApplyMass would go on using the centre found from the colliders.
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    ApplyMass();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return Frame2D::Of(*transform()).ToWorld(centerOfMass());
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    const b2Vec2 c = body_->GetLocalCenter();
    const float held = frozenAll() ? mass() / kHeldMass : 1.f;
    // GetInertia is about the body's origin; this shifts it to the centre of mass, the reverse of
    // the last step in ApplyMass.
    return (body_->GetInertia() - body_->GetMass() * b2Dot(c, c)) * held;
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    ApplyFreeze();
}

// ---------------------------------------------------------------- pose

bool Rigidbody2D::PoseFromBody() const { return body_ && transform()->poseVersion() == syncedVersion_; }

Vector2 Rigidbody2D::position() const {
    if (PoseFromBody()) return FromB2(body_->GetPosition());
    const Vector3 p = transform()->position();  // moved by game code since the last step
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!PoseFromBody()) return TwistAboutZ(transform()->rotation()) * Mathf::Rad2Deg;
    // The running angle is not wrapped: after two full turns it reads 720.
    return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!body_) {
        const Vector3 w = transform()->position();
        transform()->SetPosition({p.x, p.y, w.z});
        return;
    }
    // Takes in a transform change first. Otherwise the angle read from the body below would be
    // stale and undo a turn made by game code.
    if (transform()->poseVersion() != syncedVersion_) TeleportToTransform();
    body_->SetTransform(::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    WriteTransform(p, body_->GetAngle());
}

void Rigidbody2D::SetRotation(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    if (!body_) {
        const Quaternion q = transform()->rotation();
        // Turns by the difference alone, which keeps any tilt about the other axes: from 30 to 90
        // degrees it adds 60.
        transform()->SetRotation(TurnAboutZ(q, a - TwistAboutZ(q)));
        return;
    }
    // As in SetPosition: the body's position must be current before it is written back.
    if (transform()->poseVersion() != syncedVersion_) TeleportToTransform();
    body_->SetTransform(body_->GetPosition(), a);
    body_->SetAwake(true);
    WriteTransform(FromB2(body_->GetPosition()), a);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    // Without a body no step will carry the move out, so the pose is set at once.
    if (!body_) return SetPosition(p);
    // Just notes the target for PreStep; a second call before then replaces it. MoveRotation has
    // its own flag, so both can run in the same step.
    move_.position = true;
    move_.targetPosition = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_) return SetRotation(degrees);
    move_.rotation = true;
    move_.targetAngle = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

// False without a body or with a disabled one, so IsSleeping reports true for those.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsEnabled() && body_->IsAwake(); }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // An impulse changes the velocity at once, while a force acts over the coming step: on 2 kg,
    // an impulse of 1 adds 0.5 m/s, a force of 1 over 0.02 s adds 0.01 m/s. Box2D ignores both on
    // bodies that are not dynamic.
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(::ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(::ToB2(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        // Away from the centre of mass this also sets the body turning.
        body_->ApplyLinearImpulse(::ToB2(force), ::ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(::ToB2(force), ::ToB2(worldPoint), true);
    }
}

int Rigidbody2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    results.clear();
    thread_local std::vector<Collider2D*> part;
    for (const Collider2D* c : colliders_) {
        c->Overlap(filter, part);
        for (Collider2D* o : part) {
            // Another collider may touch several of this body's colliders but is listed once.
            if (std::find(results.begin(), results.end(), o) == results.end()) results.push_back(o);
        }
    }
    return static_cast<int>(results.size());
}

// ---------------------------------------------------------------- the step

void Rigidbody2D::TeleportToTransform() {
    const Frame2D f = Frame2D::Of(*transform());
    // The transform's angle has lost its whole turns; the body's current angle supplies them.
    const float angle = NearestTurn(f.angle, body_->GetAngle());
    body_->SetTransform(::ToB2(f.position), angle);
    body_->SetAwake(true);
    syncedPosition_ = f.position;
    syncedAngle_ = angle;
    syncedVersion_ = transform()->poseVersion();
    const int d = Depth();
    if (d != depth_) {
        depth_ = d;
        PhysicsWorld2D::Get().HierarchyChanged();
    }
}

// Needs a live body and a dt above 0, by which it divides.
void Rigidbody2D::PreStep(float dt) {
    if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    const bool moving = move_.position || move_.rotation;
    // A frozen rotation alone needs no work here, since Box2D's fixed rotation handles it.
    if (!moving && (constraints_ == RigidbodyConstraints2D::None || constraints_ == RigidbodyConstraints2D::FreezeRotation)) {
        return;
    }
    b2Vec2 v = body_->GetLinearVelocity();
    float w = body_->GetAngularVelocity();
    if (moving) {
        move_.active = true;
        move_.savedVelocity = FromB2(v);
        move_.savedAngular = w;
        // The velocity that covers the whole distance in one step: 1 m in 0.02 s is 50 m/s.
        if (move_.position) v = (1.f / dt) * (::ToB2(move_.targetPosition) - body_->GetPosition());
        // Wrapping picks the short way round: from 350 to 10 degrees the difference of -340
        // becomes +20.
        if (move_.rotation) w = WrapPi(move_.targetAngle - body_->GetAngle()) / dt;
        // Damping or gravity would change the velocity during the step and make the body miss its
        // target. PostStep restores them.
        body_->SetLinearDamping(0);
        body_->SetAngularDamping(0);
        body_->SetGravityScale(0);
        body_->SetAwake(true);
    }
    // Taken before the step, for PostStep to put frozen axes back to.
    heldPosition_ = FromB2(body_->GetPosition());
    // Comes after the move's velocities, so a freeze wins: with X frozen, MovePosition moves the
    // body along y alone.
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation)) w = 0;
    body_->SetLinearVelocity(v);
    body_->SetAngularVelocity(w);
}

void Rigidbody2D::PostStep() {
    if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    if (move_.active) {
        // Puts back the velocity from before the move, dropping both the one that drove it and
        // what contacts made of it.
        body_->SetLinearVelocity(::ToB2(move_.savedVelocity));
        body_->SetAngularVelocity(move_.savedAngular);
        body_->SetLinearDamping(drag_);
        body_->SetAngularDamping(angularDrag_);
        body_->SetGravityScale(effectiveGravityScale());
        // A move lasts one step; a target not reached has to be asked for again.
        move_ = {};
    }
    if (constraints_ == RigidbodyConstraints2D::None || constraints_ == RigidbodyConstraints2D::FreezeRotation) return;
    b2Vec2 p = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) {
        // Contacts can push a body along an axis even though its velocity was cleared, so the
        // position is put back as well.
        p.x = heldPosition_.x;
        v.x = 0;
    }
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) {
        p.y = heldPosition_.y;
        v.y = 0;
    }
    // SetTransform makes Box2D update the body's fixtures in its broad phase, so it is spared when
    // nothing shifted.
    if (p != body_->GetPosition()) body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
}

// Returns whether the transform was written. Sleeping bodies and those still exactly at the synced
// pose are skipped.
bool Rigidbody2D::WriteBack() {
    if (!body_->IsEnabled() || !body_->IsAwake() || body_->GetType() == b2_staticBody) return false;
    const b2Vec2 p = body_->GetPosition();
    const float a = body_->GetAngle();
    if (p.x == syncedPosition_.x && p.y == syncedPosition_.y && a == syncedAngle_) return false;
    WriteTransform(FromB2(p), a);
    for (Collider2D* c : colliders_) c->RecordPose();
    return true;
}

void Rigidbody2D::WriteTransform(Vector2 p, float angle) {
    Transform* t = transform();
    // Applies the change since the last sync and not the angle itself, so tilt about x and y
    // survives. This relies on the transform still showing syncedAngle_, which is why the setters
    // call TeleportToTransform first.
    const float turn = angle - syncedAngle_;
    const Transform* parent = t->parent();
    const Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    if (!parent) {
        t->SetLocalPosition({p.x, p.y, t->localPosition().z});
        if (turn != 0) t->SetLocalRotation(TurnAboutZ(t->localRotation(), turn));
    } else if (ps.x == 0 || ps.y == 0 || ps.z == 0) {
        // A parent scale of 0 cannot be divided out as below, so the world-space setters are used.
        t->SetPosition({p.x, p.y, t->position().z});
        if (turn != 0) t->SetRotation(TurnAboutZ(t->rotation(), turn));
    } else {
        // Into the parent's space without building matrices: this runs for every moving body each step.
        const Vector3 pp = parent->position();
        const Quaternion pq = parent->rotation();
        // The present world position, needed for its z, which the 2D body does not know.
        const Vector3 was = pp + pq * Vector3::Scale(ps, t->localPosition());
        const Vector3 local = pq.inverse() * (Vector3{p.x, p.y, was.z} - pp);
        // With an unturned parent at x 10 and scale 2, a body at x 14 gets local x (14 - 10) / 2 =
        // 2.
        t->SetLocalPosition({local.x / ps.x, local.y / ps.y, local.z / ps.z});
        // Goes to world space, turns about the world's z and comes back, since the parent's own z
        // may point elsewhere.
        if (turn != 0) t->SetLocalRotation(pq.inverse() * TurnAboutZ(pq * t->localRotation(), turn));
    }
    syncedPosition_ = p;
    syncedAngle_ = angle;
    // Read after the writes above, so that they do not count as a move by game code.
    syncedVersion_ = t->poseVersion();
}

void Rigidbody2D::SyncFromTransform() {
    if (transform()->poseVersion() != syncedVersion_) TeleportToTransform();
    // Backwards: a collider that changes body leaves this list.
    for (size_t i = colliders_.size(); i-- > 0;) {
        // One check may remove more than one collider, which can leave i past the end.
        if (i < colliders_.size()) colliders_[i]->CheckRelativePose();
    }
}
