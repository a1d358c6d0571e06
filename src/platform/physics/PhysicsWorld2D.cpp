/*
 * Runs the shared Box2D world: components register here, and FixedStep carries transforms into
 * bodies, steps, carries poses back, then runs callbacks and breaks joints. Transform's pose
 * counter ties the two directions together: SyncTransforms does nothing while it equals
 * syncedCounter_, and WriteBack adopts it after its own writes so that they aren't taken for moves
 * by game code. Contacts recorded during the step are delivered only after it. The registered
 * pointers are not owned, so whatever is added must be removed before it dies.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/Joint2D.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D destroys a body's joints with it; their components learn of it here.
class Goodbyes final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) PhysicsWorld2D::JointGone(j);
    }
    void SayGoodbye(b2Fixture*) override {}  // colliders always remove their fixtures first
};
Goodbyes gGoodbyes;

// Callbacks can destroy objects, so this is asked again before each delivery; a null means the
// collider is already gone.
bool Dispatchable(const Collider2D* a, const Collider2D* b) {
    return a && b && !a->IsDestroyPending() && !b->IsDestroyPending() && !a->gameObject()->IsDestroyPending() &&
           !b->gameObject()->IsDestroyPending();
}

// Every enabled component of the objects that hear about a contact of `receiver`:
// its own object and, for a collider on a child object, its body's object.
std::vector<Ref<Component>> Listeners(const Collider2D& receiver) {
    // A snapshot of refs, so callbacks may add or remove components while Deliver walks it.
    // Whether a component is enabled and active is left to Deliver, as an earlier callback can
    // change that. A body on the collider's own object isn't listed twice.
    std::vector<Ref<Component>> out;
    const GameObject* own = receiver.gameObject();
    const Rigidbody2D* rb = receiver.attachedRigidbody();
    const GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    for (const GameObject* o : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!o) continue;
        for (const auto& c : o->components()) out.emplace_back(c.get());
    }
    return out;
}

Collision2D CollisionFor(const ContactRecorder::Begin& rec, bool receiverIsA) {
    Collider2D* me = receiverIsA ? rec.a.get() : rec.b.get();
    Collider2D* other = receiverIsA ? rec.b.get() : rec.a.get();
    Collision2D c;
    c.collider = other;
    c.otherCollider = me;
    c.rigidbody = other->attachedRigidbody();
    c.otherRigidbody = me->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    // A box a resting on ground b is recorded with normal (0, -1); a receives (0, 1) and b
    // receives (0, -1).
    const float toMe = receiverIsA ? -1.f : 1.f;  // recorded normals point from a to b
    for (const ContactPoint2D& p : rec.points) c.contacts.push_back({p.point, p.normal * toMe, p.separation});
    // The other side's velocity as seen from the receiver: with a at (3, 0) and b at (1, 0), a
    // gets (-2, 0).
    c.relativeVelocity = receiverIsA ? rec.velocityB - rec.velocityA : rec.velocityA - rec.velocityB;
    return c;
}

void Deliver(const ContactRecorder::Begin& rec, bool receiverIsA) {
    Collider2D* me = receiverIsA ? rec.a.get() : rec.b.get();
    Collider2D* other = receiverIsA ? rec.b.get() : rec.a.get();
    const Collision2D collision = rec.trigger ? Collision2D{} : CollisionFor(rec, receiverIsA);
    for (const Ref<Component>& ref : Listeners(*me)) {
        if (!Dispatchable(rec.a.get(), rec.b.get())) return;
        Component* c = ref.get();
        if (!c || c->IsDestroyPending() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        if (rec.trigger) {
            c->OnTriggerEnter2D(other);
        } else {
            c->OnCollisionEnter2D(collision);
        }
    }
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D() { MakeWorld(b2Vec2(0, -9.81f)); }

void PhysicsWorld2D::MakeWorld(b2Vec2 gravity) {
    // A new world has no listeners, and ground_ would still point into the old one, so all of them
    // are set again here.
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactListener(&contacts_);
    world_->SetDestructionListener(&gGoodbyes);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    used_ = false;
}

void PhysicsWorld2D::StartOverIfEmpty() {
    if (!used_ || !bodies_.empty() || !staticColliders_.empty() || !joints_.empty()) return;
    // Contacts recorded in the old world are dropped, or they would be delivered after the new
    // one's first step.
    contacts_.TakeBegins();
    MakeWorld(world_->GetGravity());
}

// Defined here because the header only forward-declares b2World, and unique_ptr needs the full
// type to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::JointGone(Joint2D* joint) { joint->NativeGone(); }

Vector2 PhysicsWorld2D::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld2D::SetGravity(Vector2 g) {
    world_->SetGravity(ToB2(g));
    ForEachCollider([](Collider2D* c) {
        if (c->ShapesFaceUp()) c->Rebuild();
    });
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::AddBody(Rigidbody2D* body) {
    used_ = true;
    bodies_.push_back(body);
    depthDirty_ = true;
}

// Erasing keeps the others in order, so no new sort is due; nested_ may stay true, which costs
// only an extra sync.
void PhysicsWorld2D::RemoveBody(Rigidbody2D* body) { std::erase(bodies_, body); }

void PhysicsWorld2D::AddStaticCollider(Collider2D* collider) {
    used_ = true;
    staticColliders_.push_back(collider);
}

void PhysicsWorld2D::RemoveStaticCollider(Collider2D* collider) { std::erase(staticColliders_, collider); }

void PhysicsWorld2D::AddJoint(Joint2D* joint) {
    used_ = true;
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}

void PhysicsWorld2D::RemoveJoint(Joint2D* joint) { std::erase(joints_, joint); }

// ---------------------------------------------------------------- the step

void PhysicsWorld2D::SyncTransforms() {
    const unsigned long long now = Transform::poseCounter();
    if (now == syncedCounter_) return;
    for (Rigidbody2D* b : bodies_) b->SyncFromTransform();
    // Backwards: a static collider moved under a body leaves this list.
    for (size_t i = staticColliders_.size(); i-- > 0;) {
        if (i < staticColliders_.size()) staticColliders_[i]->SyncStaticPose();
    }
    // Read afresh, so that pose changes made by the syncing itself count as seen.
    syncedCounter_ = Transform::poseCounter();
}

void PhysicsWorld2D::CreatePendingJoints() {
    bool synced = false;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        // A joint that TryCreate leaves without native_ stays in the list and is tried again on
        // the next call.
        if (j->native_ || !j->isActiveAndEnabled()) continue;
        if (!synced) {
            SyncTransforms();
            synced = true;
        }
        j->TryCreate();
    }
}

void PhysicsWorld2D::FixedStep(float dt) {
    SyncTransforms();
    CreatePendingJoints();
    for (Rigidbody2D* b : bodies_) b->PreStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : bodies_) b->PostStep();
    // Comes before the callbacks, so that they find transforms already showing the step's result.
    WriteBack();
    DispatchContacts();
    BreakJoints(dt);
}

void PhysicsWorld2D::WriteBack() {
    if (depthDirty_) {
        // Parents first: writing a parent's pose carries its children along.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
        // The search starts at the parent, so that a body doesn't find itself.
        nested_ = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* b) {
            const GameObject* parent = b->gameObject()->parentObject();
            return parent && parent->GetComponentInParent<Rigidbody2D>();
        });
        depthDirty_ = false;
    }
    // Taken before the writes: if a move by game code is still waiting to be synced, adopting the
    // counter below would hide it.
    const bool wasSynced = syncedCounter_ == Transform::poseCounter();
    for (Rigidbody2D* b : bodies_) b->WriteBack();
    // With bodies inside bodies, a written parent has moved its children's transforms:
    // the next sync must look at them.
    if (wasSynced && !nested_) syncedCounter_ = Transform::poseCounter();
}

void PhysicsWorld2D::DispatchContacts() {
    for (const ContactRecorder::Begin& rec : contacts_.TakeBegins()) {
        if (!Dispatchable(rec.a.get(), rec.b.get())) continue;
        Deliver(rec, true);
        if (Dispatchable(rec.a.get(), rec.b.get())) Deliver(rec, false);
    }
}

void PhysicsWorld2D::BreakJoints(float dt) {
    // Collected first, since RemoveJoint erases from joints_ and would upset a loop over it. The
    // refs are tested again because destroying one joint can take a later one with it.
    std::vector<Ref<Joint2D>> broken;
    for (Joint2D* j : joints_) {
        // Box2D works out joint forces from impulses and the inverse step: dt 0.02 gives 50. dt
        // must not be zero.
        if (j->ShouldBreak(1.f / dt)) broken.emplace_back(j);
    }
    for (const Ref<Joint2D>& j : broken) {
        if (j) Object::DestroyImmediate(j.get());
    }
}
