// Copies of physical hierarchies, inactive copies, and destruction.
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include <vector>

#include "PhysicsTest.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {
const char* kParts[] = {"Chassis", "Back", "Front", "Wagon", "Cargo"};

struct Pose {
    Vector2 p, v;
    float angle, spin;
};

// Poses come in the order of kParts, so two snapshots can be compared index by index. The parts
// must exist and carry a body.
std::vector<Pose> Snapshot(GameObject* train) {
    std::vector<Pose> out;
    for (const char* part : kParts) {
        auto* rb = train->transform()->Find(part)->gameObject()->GetComponent<Rigidbody2D>();
        out.push_back({rb->position(), rb->velocity(), rb->rotation(), rb->angularVelocity()});
    }
    return out;
}

// Tolerance is in position units and is widened for velocities and for angles in degrees: 2e-3
// allows 0.002 in place, 0.02 in speed and 0.2 degrees. Both lists must be equally long.
void ExpectClose(const std::vector<Pose>& a, const std::vector<Pose>& b, float tolerance) {
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(kParts[i]);
        EXPECT_NEAR(a[i].p.x, b[i].p.x, tolerance);
        EXPECT_NEAR(a[i].p.y, b[i].p.y, tolerance);
        EXPECT_NEAR(a[i].v.x, b[i].v.x, 10 * tolerance);
        EXPECT_NEAR(a[i].v.y, b[i].v.y, 10 * tolerance);
        EXPECT_NEAR(a[i].angle, b[i].angle, 100 * tolerance);
    }
}
}  // namespace

class BodyCopies : public PhysicsTest {
protected:
    // The train driven for `steps` steps from its scene start.
    std::vector<Pose> Reference(int steps) {
        // The scene stays loaded after the snapshot, so a test can drive the same train further.
        LoadFixture("Train");
        Steps(steps);
        return Snapshot(Find("Train"));
    }
};

TEST_F(BodyCopies, InactiveCopyOfAJointedHierarchyResumesLikeTheOriginal) {
    constexpr int kBefore = 40, kWhileCopied = 30, kAfter = 60;
    const std::vector<Pose> atCopy = Reference(kBefore);
    // Called on the spot, this drives the reference train from step 40 to step 100, the state the
    // revived copy has to reach.
    const std::vector<Pose> expected = [&] {
        Steps(kAfter);
        return Snapshot(Find("Train"));
    }();

    LoadFixture("Train");
    Steps(kBefore);
    GameObject* original = Find("Train");
    GameObject* copy = Object::Instantiate(original);
    // The copy is made active, on top of the original. Switching it off before any step keeps the
    // two from colliding, and its velocities must outlast the time it spends inactive.
    copy->SetActive(false);
    copy->name = "Copy";
    Steps(kWhileCopied);  // the original drives on; the copy takes no part
    EXPECT_GT(Snapshot(original)[0].p.x, atCopy[0].p.x + 0.5f) << "the original moved away through the copy";
    ExpectClose(Snapshot(copy), atCopy, 1e-6f);

    // Removed at once, so the original is gone before the copy's bodies enter the world.
    Object::DestroyImmediate(original);
    copy->SetActive(true);
    EXPECT_EQ(copy->transform()->Find("Chassis")->gameObject()->GetComponents<WheelJoint2D>().size(), 2u);
    ASSERT_NE(copy->transform()->Find("Wagon")->gameObject()->GetComponent<HingeJoint2D>(), nullptr);
    // The copied hinge must hold the copy's own chassis; a link to the original would now lead to
    // a destroyed body.
    EXPECT_EQ(copy->transform()->Find("Wagon")->gameObject()->GetComponent<HingeJoint2D>()->connectedBody(),
              copy->transform()->Find("Chassis")->gameObject()->GetComponent<Rigidbody2D>());
    // 40 steps before the copy and 60 now make the same 100 as the reference; the 30 spent
    // inactive do not count.
    Steps(kAfter);
    // Box2D starts the copy's contacts and joints cold (no warm-start impulses), so
    // the runs agree closely, not to the last bit.
    ExpectClose(Snapshot(copy), expected, 2e-3f);
}

TEST_F(BodyCopies, CopyKeepsEveryBodySetting) {
    LoadFixture("Train");
    Steps(20);
    auto* cargo = Get<Rigidbody2D>("Train/Cargo");
    // These settings differ from the scene file, so the copy passes only if it takes the live
    // state.
    cargo->SetBodyType(RigidbodyType2D::Kinematic);
    cargo->SetVelocity({0.5f, 0.25f});
    cargo->SetAngularVelocity(0);
    GameObject* copy = Object::Instantiate(Find("Train"));
    auto part = [&](const char* name) { return copy->transform()->Find(name)->gameObject()->GetComponent<Rigidbody2D>(); };
    const Rigidbody2D* chassis = Get<Rigidbody2D>("Train/Chassis");
    EXPECT_EQ(part("Chassis")->velocity(), chassis->velocity());
    EXPECT_EQ(part("Chassis")->angularVelocity(), chassis->angularVelocity());
    EXPECT_EQ(part("Chassis")->centerOfMass(), (Vector2{0.2f, -0.1f}));
    EXPECT_EQ(part("Chassis")->drag(), 0.1f);
    EXPECT_EQ(part("Wagon")->gravityScale(), 1.5f);
    EXPECT_EQ(part("Wagon")->angularDrag(), 0.5f);
    EXPECT_EQ(part("Wagon")->mass(), 5.f);
    EXPECT_EQ(part("Cargo")->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(part("Cargo")->constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(part("Cargo")->velocity(), (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(part("Chassis")->position(), chassis->position());
}

TEST_F(BodyCopies, DestroyingAHierarchyTakesItsBodiesAndJointsOutOfTheWorld) {
    LoadFixture("Train");
    Steps(5);
    // The reference is used again after the next scene load, so the test relies on the world
    // outliving a scene.
    b2World& world = PhysicsWorld2D::Get().world();
    // Two wheel joints on the chassis and one hinge on the wagon.
    EXPECT_EQ(world.GetJointCount(), 3);
    const int bodies = world.GetBodyCount();
    Object::Destroy(Find("Train"));
    // Destroy does not act at once, so a step runs before the counts are read. The five bodies
    // gone are those in kParts.
    Steps(1);
    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(world.GetBodyCount(), bodies - 5);
    // The ray may still hit the ground, which has no rigidbody; a train body left behind would
    // show up here.
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, -1}).rigidbody) << "only the ground is left to hit";

    LoadObjects(R"({"name": "Other"})");
    EXPECT_EQ(world.GetBodyCount(), 1) << "a scene unload takes the ground too; the world's own anchor stays";
}
