// Trigger-enter and collision-enter callbacks: who hears them, how often, what they carry.
#include <gmock/gmock.h>

#include "ContactLog.h"
#include "PhysicsTest.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class Callbacks : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The journal is one static shared by the whole test program, so entries from an earlier
        // test would otherwise be counted here.
        ContactJournal().clear();
    }
};

TEST_F(Callbacks, TriggerReportsEnterOncePerNewContactToBothSides) {
    LoadObjects(R"(
        {"name": "Zone", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
                                        {"type": "ContactLog", "label": "zone"}]},
        {"name": "Ball", "position": [-3, 0, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [5, 0]},
            {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactLog", "label": "ball"}]})");
    // 20 steps at 5 units per second move the ball from -3 to -1. Its rim, 0.25 ahead, met the
    // zone's left edge at -1 when the centre was at -1.25.
    Steps(20);  // in, and well inside
    EXPECT_THAT(ContactJournal(), UnorderedElementsAre("zone:Trigger:Ball", "ball:Trigger:Zone"));
    Steps(40);  // through and out
    EXPECT_EQ(ContactJournal().size(), 2u);
    EXPECT_GT(Pos("Ball").x, 2);

    ContactJournal().clear();
    // The ball stands near x = 3, clear of the zone. Turned round, it covers 2 units in 20 steps
    // and meets the right edge on the way, which counts as a fresh enter because the earlier
    // contact had ended.
    Get<Rigidbody2D>("Ball")->SetVelocity({-5, 0});
    Steps(20);
    EXPECT_THAT(ContactJournal(), UnorderedElementsAre("zone:Trigger:Ball", "ball:Trigger:Zone")) << "a new contact";
}

TEST_F(Callbacks, RollingAlongAManySegmentChainIsOneContact) {
    LoadObjects(R"(
        {"name": "Ground", "components": [{"type": "ContactLog", "label": "ground"},
            {"type": "EdgeCollider2D", "points": [[-10, 0], [-8, 0], [-6, 0], [-4, 0], [-2, 0], [0, 0], [2, 0], [4, 0], [6, 0]]}]},
        {"name": "Wheel", "position": [-8, 0.6, 0], "components": [
            {"type": "Rigidbody2D", "velocity": [6, 0]}, {"type": "CircleCollider2D", "radius": 0.5}]})");
    // Box2D treats the segments of a chain as separate children with contacts of their own, so
    // crossing a join begins a new Box2D contact. Enter is reported per pair of colliders instead,
    // which leaves one entry. The wheel carries no ContactLog, so only the ground's line appears.
    Steps(100);
    EXPECT_GT(Pos("Wheel").x, 0) << "it rolled over several segment joins";
    EXPECT_THAT(ContactJournal(), ElementsAre("ground:Collision:Wheel"));
}

TEST_F(Callbacks, CollisionEnterReachesEveryComponentOfBothObjectsAndTheBodysObject) {
    // The crate's collider sits on a child while the body sits on the parent, and both objects
    // hear the hit. The ground's components are told the collider's object, Bottom, and not the
    // body's object, Crate.
    LoadObjects(R"(
        {"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-5, 0], [5, 0]]},
                                          {"type": "ContactLog", "label": "g1"}, {"type": "ContactLog", "label": "g2"}]},
        {"name": "Crate", "position": [1, 3, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "ContactLog", "label": "crate"},
            {"type": "ContactLog", "label": "quiet", "enabled": false}],
         "children": [{"name": "Bottom", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 0.2]}, {"type": "ContactLog", "label": "bottom"}]}]})");
    // Bottom's underside starts at 3 - 0.5 - 0.1 = 2.4 and lands after about 0.7 s, or 35 steps,
    // at nearly 7 units per second. That speed is why 5 serves as the bound for relativeVelocity.
    Steps(60);
    EXPECT_THAT(ContactJournal(), UnorderedElementsAre("g1:Collision:Bottom", "g2:Collision:Bottom",
                                                       "bottom:Collision:Ground", "crate:Collision:Ground"))
        << "a disabled component hears nothing";

    // GetComponent gives the first ContactLog, labelled "crate", not the disabled one. In the
    // record, gameObject, collider and rigidbody describe the object that was hit, while the
    // fields beginning with "other" describe the receiver's own side.
    const Collision2D& onCrate = Find("Crate")->GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_EQ(onCrate.gameObject, Find("Ground"));
    EXPECT_EQ(onCrate.collider, Get<Collider2D>("Ground"));
    EXPECT_EQ(onCrate.otherCollider, Get<Collider2D>("Crate/Bottom"));
    EXPECT_EQ(onCrate.rigidbody, nullptr) << "the ground is static";
    EXPECT_EQ(onCrate.otherRigidbody, Get<Rigidbody2D>("Crate"));
    ASSERT_GE(onCrate.contactCount(), 1);
    EXPECT_NEAR(onCrate.contacts[0].normal.y, 1, 1e-4f) << "pointing from the ground to the crate";
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(onCrate.relativeVelocity.y, 5.f) << "the ground, seen from the falling crate, comes up fast";

    // The same hit seen from the ground: normal and relative velocity change sign, so a record
    // cannot simply be shared by both receivers.
    const Collision2D& onGround = Find("Ground")->GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_NEAR(onGround.contacts[0].normal.y, -1, 1e-4f);
    EXPECT_LT(onGround.relativeVelocity.y, -5.f);
}

TEST_F(Callbacks, ObjectsDestroyedMeanwhileHearNothingMore) {
    LoadObjects(R"(
        {"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-5, 0], [5, 0]]},
                                          {"type": "DestroyOnContact"}]},
        {"name": "Crate", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactLog", "label": "crate"}]})");
    // Ref tests false once its object is destroyed, so the crate's end can be checked after the
    // steps, when a plain pointer would dangle.
    Ref<GameObject> crate(Find("Crate"));
    Steps(40);
    EXPECT_THAT(ContactJournal(), IsEmpty()) << "the ground's component destroyed the crate before it heard";
    EXPECT_FALSE(crate);
    EXPECT_TRUE(PhysicsWorld2D::Get().bodies().empty()) << "its body left the world with it";
}

TEST_F(Callbacks, SwitchingTriggerOrFreezingKeepsAStandingContact) {
    LoadObjects(R"(
        {"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
        {"name": "Piece", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactLog", "label": "piece"}]})");
    // The piece's underside and the floor's top both start at 0.5, so the contact begins at once
    // and 20 steps are ample.
    Steps(20);
    EXPECT_THAT(ContactJournal(), ElementsAre("piece:Collision:Floor"));
    auto* rb = Get<Rigidbody2D>("Piece");
    // Box2D drops a body's contacts when its type changes, so a freeze made that way would begin
    // the contact anew. No second enter may reach the components from it.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Steps(5);
    rb->SetConstraints(RigidbodyConstraints2D::None);
    Steps(5);
    EXPECT_EQ(ContactJournal().size(), 1u) << "freezing and freeing a resting piece starts no new contact";

    Get<Collider2D>("Floor")->SetIsTrigger(true);
    // Unsupported for 0.6 s, the piece falls about 1.77 from y = 1 and ends near -0.77, still
    // overlapping the floor.
    Steps(30);
    EXPECT_LT(Pos("Piece").y, -0.5f) << "the floor no longer holds it";
    EXPECT_EQ(ContactJournal().size(), 1u) << "the contact it had goes on, now as a trigger's";
}
