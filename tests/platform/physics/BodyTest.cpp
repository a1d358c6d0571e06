// Bodies: gravity and resting, freezing, time scale, moves by game code, settings.
#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/core/Time.h"
#include <box2d/b2_body.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// A flat chain at y = 0 from x = -20 to 20. It has no Rigidbody2D, so it is static.
const char* kGround = R"({"name": "Ground", "components": [
    {"type": "EdgeCollider2D", "points": [[-20, 0], [-5, 0], [0, 0], [5, 0], [20, 0]]}]})";

// Gives the JSON of a 1 x 1 box with a body. The extra text is spliced in right after the
// Rigidbody2D type, so it must begin with a comma and can set body fields only, as in: ,
// "gravityScale": 0. Left empty, the body keeps its defaults.
std::string Box(const std::string& name, float x, float y, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "Rigidbody2D")" + extra +
           R"(}, {"type": "BoxCollider2D", "size": [1, 1]}]})";
}
}  // namespace

class Bodies : public PhysicsTest {};

TEST_F(Bodies, BoxFallsUnderGravityAndRestsOnAnEdgeChain) {
    LoadObjects(std::string(kGround) + "," + Box("Box", 0, 5));
    Steps(10);
    // Free fall for 0.2 s: about g t^2 / 2 = 0.196 m (Box2D integrates velocity first).
    EXPECT_NEAR(Pos("Box").y, 5 - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
    // Ten steps of 0.02 s give about -9.81 * 0.2 = -1.96, so the limit of -1.5 leaves room.
    EXPECT_LT(Get<Rigidbody2D>("Box")->velocity().y, -1.5f);
    Steps(200);
    EXPECT_NEAR(Pos("Box").y, 0.5f, 0.02f) << "resting on the chain, half its height up";
    EXPECT_NEAR(Pos("Box").x, 0, 1e-3f);
    EXPECT_NEAR(Get<Rigidbody2D>("Box")->velocity().magnitude(), 0, 1e-3f);
    EXPECT_FALSE(Get<Rigidbody2D>("Box")->IsAwake()) << "a body at rest falls asleep";
}

TEST_F(Bodies, FrozenDynamicBodyStaysPutWhenHitAndStillReportsDynamic) {
    // Both spellings of a full freeze are covered: the single name and the list of three flags.
    // The ball has 2 units of free path between the facing sides and covers 0.24 per step, so it
    // hits after roughly nine of the 60 steps.
    LoadObjects(std::string(kGround) + "," + Box("Wall", 0, 0.5, R"(, "constraints": "FreezeAll")") + "," +
                Box("Hovering", 3, 4, R"(, "constraints": ["FreezePositionX", "FreezePositionY", "FreezeRotation"])") +
                "," + Box("Ball", -3, 0.5, R"(, "velocity": [12, 0], "mass": 50)"));
    const Vector3 wall = Pos("Wall");
    Steps(60);
    auto* frozen = Get<Rigidbody2D>("Wall");
    EXPECT_EQ(Pos("Wall"), wall) << "not moved by a heavy body hitting it";
    EXPECT_EQ(Find("Wall")->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(Pos("Hovering"), (Vector3{3, 4, 0})) << "not moved by gravity";
    EXPECT_EQ(frozen->bodyType(), RigidbodyType2D::Dynamic);
    // Two half widths put the stopped ball's centre near -1; the bound allows a little overlap.
    EXPECT_LT(Pos("Ball").x, -0.9f) << "the ball stopped at the wall";
    EXPECT_LT(Get<Rigidbody2D>("Ball")->velocity().x, 1.f);

    // The ball lost its speed at the wall, so it needs a new push to show that the constraint is
    // really gone.
    frozen->SetConstraints(RigidbodyConstraints2D::None);
    Get<Rigidbody2D>("Ball")->SetVelocity({12, 0});
    Steps(30);
    EXPECT_GT(Pos("Wall").x, wall.x + 0.3f) << "free again, it is pushed";
}

TEST_F(Bodies, FrozenRotationKeepsTheAngleWhileHitOffCentre) {
    // The ball travels 0.45 above the plank's centre, so its push has a lever arm and would turn a
    // plank that was free to rotate. Gravity is off for both, leaving the hit as the only cause of
    // motion.
    LoadObjects(Box("Plank", 0, 0, R"(, "gravityScale": 0, "constraints": "FreezeRotation")") + "," +
                Box("Ball", -3, 0.45, R"(, "gravityScale": 0, "velocity": [10, 0])"));
    Steps(40);
    // Compared exactly, because a frozen angle may not pick up even a rounding error.
    EXPECT_EQ(Get<Rigidbody2D>("Plank")->rotation(), 0.f);
    EXPECT_GT(Pos("Plank").x, 0.5f) << "pushed, but not turned";
}

TEST_F(Bodies, TimeScaleZeroFreezesEverything) {
    LoadObjects(std::string(kGround) + "," + Box("Box", 0, 5) + "," +
                Box("Spinner", 5, 8, R"(, "bodyType": "Kinematic", "angularVelocity": 90, "velocity": [1, 0])"));
    Steps(5);
    const Vector3 box = Pos("Box"), spinner = Pos("Spinner");
    const float angle = Get<Rigidbody2D>("Spinner")->rotation();
    Time::SetTimeScale(0);
    // At normal scale these 50 steps would be a full second of motion, so exact equality below
    // means that nothing was integrated at all.
    Steps(50);
    EXPECT_EQ(Pos("Box"), box);
    EXPECT_EQ(Pos("Spinner"), spinner);
    EXPECT_EQ(Get<Rigidbody2D>("Spinner")->rotation(), angle);
    Time::SetTimeScale(1);
    // Velocities survive the pause: the box goes on falling and the spinner goes on to the right
    // without being set going again.
    Steps(5);
    EXPECT_LT(Pos("Box").y, box.y);
    EXPECT_GT(Pos("Spinner").x, spinner.x);
}

TEST_F(Bodies, TransformMovedByGameCodeMovesTheBody) {
    LoadObjects(std::string(kGround) + "," + Box("Box", 0, 0.5) + "," +
                R"({"name": "Wall", "position": [10, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 10]}]})");
    Steps(20);
    auto* rb = Get<Rigidbody2D>("Box");
    // The body is read back before any step runs, so a transform change has to reach it without
    // waiting for the simulation. The z of 2 has no counterpart in a 2D body and shows that
    // writing the pose back leaves depth alone.
    Find("Box")->transform()->SetPosition({4, 3, 2});
    Find("Box")->transform()->SetEulerAngles({0, 0, 30});
    EXPECT_NEAR(rb->position().x, 4, 1e-5f) << "queries and reads see the move before the next step";
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    Steps(1);
    EXPECT_NEAR(Pos("Box").x, 4, 1e-3f);
    EXPECT_LT(Pos("Box").y, 3) << "and it falls from there";
    EXPECT_EQ(Pos("Box").z, 2) << "depth is the transform's own";

    // A static collider moved by game code: the wall is now somewhere else.
    Find("Wall")->transform()->SetPosition({-10, 0, 0});
    Steps(1);
    // The wall is 1 wide, so it now spans x from -10.5 to -9.5. Testing the old place as well
    // catches a shape left behind.
    EXPECT_TRUE(Get<BoxCollider2D>("Wall")->OverlapPoint({-10, 1}));
    EXPECT_FALSE(Get<BoxCollider2D>("Wall")->OverlapPoint({10, 1}));
}

TEST_F(Bodies, TurnOfAModelFacingSidewaysWritesBackAsItsTilt) {
    // The vehicle's tractor rests turned -90 degrees about y; its 2D turn must show as a tilt about x.
    LoadObjects(R"({"name": "Tractor", "rotation": [0, -90, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "angularVelocity": 90, "angularDrag": 0},
        {"type": "BoxCollider2D", "size": [2, 1]}]})");
    // A turn about y is no turn in the xy plane, so the body starts at angle 0 although the
    // transform is rotated.
    EXPECT_NEAR(Get<Rigidbody2D>("Tractor")->rotation(), 0, 1e-4f);
    // 25 steps of 0.02 s at 90 degrees per second make 45 degrees; angularDrag is 0 so that none
    // of it is lost.
    Steps(25);
    const Vector3 e = Find("Tractor")->transform()->localEulerAngles();
    EXPECT_NEAR(Get<Rigidbody2D>("Tractor")->rotation(), 45, 0.01f);
    EXPECT_NEAR(e.x, 45, 0.01f);
    // 270 is the same turn as the -90 the scene was given.
    EXPECT_NEAR(e.y, 270, 0.01f);
    EXPECT_NEAR(e.z, 0, 0.01f);
}

TEST_F(Bodies, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    // With this drag a velocity is divided by 1 + 0.02 * 10000 = 201 in a step, so a move made as
    // plain damped motion would hardly get anywhere.
    LoadObjects(Box("Dynamic", 0, 0, R"(, "drag": 10000)") + "," + Box("Kinematic", 0, 5, R"(, "bodyType": "Kinematic")"));
    auto* dyn = Get<Rigidbody2D>("Dynamic");
    auto* kin = Get<Rigidbody2D>("Kinematic");
    dyn->MovePosition({1.5f, 1});
    kin->MovePosition({-1.5f, 5});
    // From 0, the target 350 is 10 degrees back or 350 forward. The body takes the 10, and
    // rotation() then reads -10 rather than 350.
    kin->MoveRotation(350);
    EXPECT_EQ(dyn->position(), (Vector2{0, 0})) << "the move happens in the step";
    Steps(1);
    EXPECT_NEAR(Pos("Dynamic").x, 1.5f, 1e-4f) << "drag and gravity do not hold a move back";
    EXPECT_NEAR(Pos("Dynamic").y, 1, 1e-4f);
    // Covering 1.5 units in one 0.02 s step takes a speed of 75 along x. None of it may remain
    // afterwards, or the body would fly on.
    EXPECT_NEAR(dyn->velocity().magnitude(), 0, 1e-4f);
    EXPECT_NEAR(Pos("Kinematic").x, -1.5f, 1e-4f);
    EXPECT_NEAR(kin->rotation(), -10, 1e-3f) << "the short way round";
    EXPECT_EQ(kin->velocity(), (Vector2{0, 0}));
    // A move request is used up by its step, so further steps leave the body where it arrived.
    Steps(5);
    EXPECT_NEAR(Pos("Kinematic").x, -1.5f, 1e-4f);
}

TEST_F(Bodies, MassCentreOfMassAndDragSettings) {
    // Plain keeps the default mass of 1 whatever its collider, while Dense asks for automatic
    // mass: 2 * 1 * 3 = 6.
    LoadObjects(Box("Plain", 0, 0, R"(, "gravityScale": 0, "velocity": [4, 0])") + "," +
                Box("Dragged", 0, 3, R"(, "gravityScale": 0, "velocity": [4, 0], "drag": 2)") + "," +
                R"({"name": "Dense", "position": [0, 6, 0], "components": [
                    {"type": "Rigidbody2D", "useAutoMass": true, "gravityScale": 0},
                    {"type": "BoxCollider2D", "size": [2, 1], "density": 3}]})");
    EXPECT_FLOAT_EQ(Get<Rigidbody2D>("Plain")->mass(), 1.f) << "the set mass, whatever the size";
    EXPECT_NEAR(Get<Rigidbody2D>("Dense")->mass(), 6.f, 1e-4f) << "area times density";
    auto* plain = Get<Rigidbody2D>("Plain");
    // The body sits unturned at the origin, so local and world centre agree. Moving the centre
    // must leave the mass as it was.
    plain->SetCenterOfMass({0.25f, 0});
    EXPECT_NEAR(plain->centerOfMass().x, 0.25f, 1e-6f);
    EXPECT_NEAR(plain->worldCenterOfMass().x, 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(plain->mass(), 1.f);
    Steps(50);
    EXPECT_NEAR(plain->velocity().x, 4, 1e-4f);
    // Box2D damping: v' = v / (1 + dt * drag) per step.
    EXPECT_NEAR(Get<Rigidbody2D>("Dragged")->velocity().x, 4 * std::pow(1 / (1 + 0.02f * 2), 50.f), 1e-3f);
}

TEST_F(Bodies, BodiesInsideTurnedScaledParentsAndInsideOtherBodiesWriteTheirWorldPose) {
    // The holder turns by 30 degrees, doubles lengths and sits at z = 3, so a pose written without
    // undoing the parent's transform would be visibly off. The wheel's local offset of -0.5
    // becomes 1 world unit through that scale.
    LoadObjects(R"({"name": "Holder", "position": [1, 2, 3], "rotation": [0, 0, 30], "scale": [2, 2, 2], "children": [
        {"name": "Cart", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody2D", "velocity": [3, 0], "angularVelocity": 40, "gravityScale": 0},
            {"type": "BoxCollider2D"},
            {"type": "WheelJoint2D", "connectedBody": "Holder/Cart/Wheel", "anchor": [0, -1], "suspension": {"frequency": 0}}],
         "children": [{"name": "Wheel", "position": [0, -0.5, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]}]}]})");
    EXPECT_NEAR(Get<Rigidbody2D>("Holder/Cart")->rotation(), 30, 1e-4f) << "turned with its holder";
    Steps(30);
    // The wheel's transform is a child of the cart's, so writing the cart's pose also carries the
    // wheel. Both must still end at the pose of their own body, whichever is written first.
    for (const char* path : {"Holder/Cart", "Holder/Cart/Wheel"}) {
        SCOPED_TRACE(path);
        const Vector3 world = Pos(path);
        // A missing body yields the zero vector, so the comparison fails with the path in the
        // trace instead of reading through null.
        const Vector2 body = Get<Rigidbody2D>(path)->body() ? FromB2(Get<Rigidbody2D>(path)->body()->GetPosition()) : Vector2{};
        EXPECT_NEAR(world.x, body.x, 1e-4f);
        EXPECT_NEAR(world.y, body.y, 1e-4f);
        EXPECT_NEAR(world.z, 3, 1e-4f) << "depth stays";
    }
    EXPECT_GT(Pos("Holder/Cart").x, 1.5f) << "it moved, sharing its momentum with the wheel";
    // The wheel hangs 1 unit below the cart's centre in the cart's turning frame (a rigid axle).
    const float a = Get<Rigidbody2D>("Holder/Cart")->rotation() * 3.14159265f / 180;
    // Turning (0, -1) by a gives (sin a, -cos a); at 30 degrees that is (0.5, -0.87).
    EXPECT_NEAR(Pos("Holder/Cart/Wheel").x - Pos("Holder/Cart").x, std::sin(a), 2e-3f);
    EXPECT_NEAR(Pos("Holder/Cart/Wheel").y - Pos("Holder/Cart").y, -std::cos(a), 2e-3f);
}

TEST_F(Bodies, WorldIsMadeOnlyForPhysicsAndABodyAddedLaterTakesOverStaticColliders) {
    LoadObjects(R"({"name": "Plain", "components": [{"type": "ContactLog"}]})");
    Steps(3);
    EXPECT_EQ(PhysicsWorld2D::Peek(), nullptr) << "a scene without physics has no world";

    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 5, 0});
    crate->AddComponent<BoxCollider2D>();
    ASSERT_NE(PhysicsWorld2D::Peek(), nullptr);
    // A collider without a body above it is kept by the world itself as static. Adding a
    // Rigidbody2D later has to take it off this list, or it would stay behind while the crate
    // falls.
    EXPECT_EQ(PhysicsWorld2D::Get().staticColliders().size(), 1u);
    Steps(5);
    EXPECT_EQ(crate->transform()->position().y, 5) << "static";
    crate->AddComponent<Rigidbody2D>();
    EXPECT_TRUE(PhysicsWorld2D::Get().staticColliders().empty()) << "the collider moved onto the new body";
    Steps(5);
    EXPECT_LT(crate->transform()->position().y, 5) << "and falls with it";
}

TEST_F(Bodies, ColliderMovedUnderAnotherBodyJoinsIt) {
    LoadObjects(R"(
        {"name": "Cart", "components": [{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [2, 0]},
                                        {"type": "BoxCollider2D"}]},
        {"name": "Sign", "position": [0, 3, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
    // Reparenting keeps the sign's world place at (0, 3). The cart then carries it 25 * 0.02 * 2 =
    // 1 unit to the right, and at half a unit wide it no longer covers its old centre.
    Find("Sign")->transform()->SetParent(Find("Cart")->transform());
    Steps(25);
    EXPECT_EQ(Get<Collider2D>("Cart/Sign")->attachedRigidbody(), Get<Rigidbody2D>("Cart"));
    EXPECT_NEAR(Pos("Cart/Sign").x, 1, 1e-3f) << "carried along";
    EXPECT_TRUE(Get<Collider2D>("Cart/Sign")->OverlapPoint({1, 3}));
    EXPECT_FALSE(Get<Collider2D>("Cart/Sign")->OverlapPoint({0, 3}));

    // Detached, the sign stays at x = 1 while the cart drives on for another unit, so a collider
    // still tied to the cart's body would miss the point tested below.
    Find("Cart/Sign")->transform()->SetParent(nullptr);
    Steps(25);
    EXPECT_EQ(Get<Collider2D>("Sign")->attachedRigidbody(), nullptr) << "static again";
    EXPECT_TRUE(Get<Collider2D>("Sign")->OverlapPoint({1, 3}));
}
