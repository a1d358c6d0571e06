/*
 * Counts touching fixture contacts per pair of colliders while Box2D steps, and queues one record
 * for each pair that starts to touch. BeginContact raises the count and copies out what dispatch
 * needs; EndContact lowers it; TakeBegins hands over the queue and leaves it empty.
 */
#include "platform/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Frame2D.h"

namespace {
Collider2D* FixtureCollider(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

ContactRecorder::Pair ContactRecorder::Key(const b2Contact* contact) {
    const Collider2D* a = FixtureCollider(contact->GetFixtureA());
    const Collider2D* b = FixtureCollider(contact->GetFixtureB());
    // Box2D may name the same two colliders in either order, so the lower address goes first and
    // both orders share one count.
    return a < b ? Pair{a, b} : Pair{b, a};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    // Three fixture contacts count 1, 2, 3, and only the first is recorded.
    if (++touching_[Key(contact)] != 1) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Begin rec;
    // Fixture order, not key order: the manifold's normal points from fixture A to B.
    rec.a = FixtureCollider(fa);
    rec.b = FixtureCollider(fb);
    rec.trigger = fa->IsSensor() || fb->IsSensor();
    rec.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    rec.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (!rec.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) {
            rec.points.push_back({FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]});
        }
    }
    begins_.push_back(std::move(rec));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    auto it = touching_.find(Key(contact));
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

std::vector<ContactRecorder::Begin> ContactRecorder::TakeBegins() {
    std::vector<Begin> out;
    out.swap(begins_);
    return out;
}
