// Ray casts, point and overlap queries, bounds, the 2D ray intersection and 3D boxes.
#include <gmock/gmock.h>

#include "PhysicsTest.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

using ::testing::UnorderedElementsAre;

namespace {
// Four posts in a row along x, each on its own layer; the third is a trigger.
const char* kPosts = R"(
    {"name": "Rest", "layer": "LayerRest", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Piece", "layer": "Pieces", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Zone", "layer": "Default", "position": [6, 0, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
    {"name": "Hidden", "layer": "Ignore Raycast", "position": [8, 0, 0], "components": [{"type": "BoxCollider2D"}]})";
}  // namespace

class Queries : public PhysicsTest {};

TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    LoadObjects(kPosts);
    struct Case {
        int mask;
        float distance;
        const char* hit;  // nullptr: nothing
    };
    // Nearer posts on unmasked layers must be passed through: with only Pieces in the mask, the
    // ray goes through Rest at x = 2 and stops at Piece. Zone shows that a trigger answers while
    // the world's setting is left alone.
    const Case cases[] = {
        {Physics2D::DefaultRaycastLayers, Physics2D::Infinity, "Rest"},
        {LayerMask::GetMask({"Pieces"}), Physics2D::Infinity, "Piece"},
        {LayerMask::GetMask({"Default", "Ignore Raycast"}), Physics2D::Infinity, "Zone"},
        {LayerMask::GetMask({"Ignore Raycast"}), Physics2D::Infinity, "Hidden"},
        {LayerMask::GetMask({"Pieces"}), 3.0f, nullptr},  // the piece's face is 3.5 away
        {LayerMask::GetMask({"Vehicle"}), Physics2D::Infinity, nullptr},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
        SCOPED_TRACE(c.hit ? c.hit : "nothing");
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.transform->gameObject()->name, c.hit);
        // The ray meets the face turned towards it, half a unit before the centre: 1.5 for Rest at
        // x = 2. It starts at x = 0 with a unit direction, so point and distance share the same
        // number.
        EXPECT_NEAR(hit.point.x, Pos(c.hit).x - 0.5f, 1e-3f);
        EXPECT_NEAR(hit.distance, Pos(c.hit).x - 0.5f, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "nothing behind the origin";

    // From x = 5 the trigger Zone, with its face at 5.5, would be hit first. With triggers silent
    // the next collider is Hidden, which is found only because AllLayers includes its layer.
    PhysicsWorld2D::Get().queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({5, 0}, {1, 0}, Physics2D::Infinity, Physics2D::AllLayers).transform->gameObject()->name,
              "Hidden")
        << "a trigger is passed by when triggers do not answer queries";
}

TEST_F(Queries, RayStartingInsideAColliderHitsItAtOnce) {
    LoadObjects(kPosts);
    // The start lies inside Piece, which spans 3.5 to 4.5 in x. Such a hit has distance 0 and a
    // normal pointing back against the ray, here (0, 1) for a ray going down.
    const RaycastHit2D hit = Physics2D::Raycast({4.2f, 0.1f}, {0, -1}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.transform->gameObject()->name, "Piece");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.normal, (Vector2{0, 1}));
    // With this off, the collider around the start is ignored, and nothing else lies on the one
    // unit below it.
    PhysicsWorld2D::Get().queriesStartInColliders = false;
    EXPECT_FALSE(Physics2D::Raycast({4.2f, 0.1f}, {0, -1}, 1));
}

TEST_F(Queries, PointAndBoundsQueries) {
    // The added text opens with a comma because it continues the same list of objects after the
    // posts.
    LoadObjects(kPosts + std::string(R"(,
        {"name": "Notch", "position": [0, 5, 0], "rotation": [0, 0, 90], "scale": [2, 1, 1], "components": [
            {"type": "PolygonCollider2D", "points": [[0, 0], [3, 0], [3, 3], [2, 3], [2, 1], [1, 1], [1, 3], [0, 3]]}]})"));
    EXPECT_EQ(Physics2D::OverlapPoint({4.3f, 0.2f}), Get<Collider2D>("Piece"));
    // Between Rest, which ends at 2.5, and Piece, which starts at 3.5.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr) << "the default mask leaves Ignore Raycast out";

    // A U-shape, 8 corners, not convex: split into convex parts, the notch stays empty.
    // Turned 90 degrees and stretched twice along its own x: local (x, y) lands at (-y, 2x) + (0, 5).
    auto* u = Get<PolygonCollider2D>("Notch");
    EXPECT_GT(u->fixtures().size(), 1u);
    // Local (0.5, 0.5) in the base of the U. The next two points are local (1.5, 2) between the
    // arms and (2.5, 2) inside the right arm.
    EXPECT_TRUE(u->OverlapPoint({-0.5f, 5 + 2 * 0.5f}));
    EXPECT_FALSE(u->OverlapPoint({-2, 5 + 2 * 1.5f})) << "inside the notch";
    EXPECT_TRUE(u->OverlapPoint({-2, 5 + 2 * 2.5f}));
    // Local x and y both run from 0 to 3, so the world box spans -3 to 0 in x and 5 to 5 + 2 * 3 =
    // 11 in y.
    const Bounds b = u->bounds();
    EXPECT_NEAR(b.min().x, -3, 1e-4f);
    EXPECT_NEAR(b.max().x, 0, 1e-4f);
    EXPECT_NEAR(b.min().y, 5, 1e-4f);
    EXPECT_NEAR(b.max().y, 11, 1e-4f);
    // A point outside is clamped to the box on each axis, so (10, 0) becomes (0, 5); a point
    // inside comes back unchanged.
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), (Vector3{0, 5, 0}));
    EXPECT_EQ(b.ClosestPoint({-1, 6, 0}), (Vector3{-1, 6, 0}));
    EXPECT_EQ(u->GetPath(0).size(), 8u) << "the outline as written, for the mesh tools";
}

// The box is kept between asks: asked again after every kind of change, it follows.
TEST_F(Queries, BoundsAskedAgainFollowMovesTurnsAndShapeChanges) {
    LoadObjects(R"({"name": "Falling", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Post", "position": [10, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 2]}]})");
    auto* falling = Get<BoxCollider2D>("Falling");
    auto* post = Get<BoxCollider2D>("Post");
    const auto expectBox = [](const Bounds& b, Vector2 centre, Vector2 size, const char* after) {
        EXPECT_NEAR(b.center.x, centre.x, 1e-4f) << after;
        EXPECT_NEAR(b.center.y, centre.y, 1e-4f) << after;
        EXPECT_NEAR(b.size().x, size.x, 1e-4f) << after;
        EXPECT_NEAR(b.size().y, size.y, 1e-4f) << after;
    };
    expectBox(falling->bounds(), {0, 5}, {1, 1}, "at the start");
    // The body falls without turning, so only the centre may change; it is compared with the
    // transform's position instead of a computed height.
    Steps(10);
    expectBox(falling->bounds(), Pos("Falling").xy(), {1, 1}, "falling");
    expectBox(post->bounds(), {10, 0}, {1, 2}, "a static post");
    // No step runs from here on, so the kept box has to notice each change when it is asked for,
    // not at the next simulation step.
    Find("Post")->transform()->SetLocalPosition({12, 1, 0});
    expectBox(post->bounds(), {12, 1}, {1, 2}, "moved by game code");
    Find("Post")->transform()->SetLocalEulerAngles({0, 0, 90});
    expectBox(post->bounds(), {12, 1}, {2, 1}, "turned a quarter");
    // The size is in the collider's own axes. After the quarter turn its width of 3 lies along the
    // world's y, so the world box is 2 wide and 3 high.
    post->SetSize({3, 2});
    expectBox(post->bounds(), {12, 1}, {2, 3}, "made wider");
    post->SetOffset({1, 0});
    expectBox(post->bounds(), {12, 2}, {2, 3}, "offset along its own x, which is the world's y");
}

TEST_F(Queries, OverlapFindsTouchingAndOverlappingCollidersButNotItsOwn) {
    LoadObjects(R"(
        {"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-10, 0], [10, 0]]}]},
        {"name": "Piece", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}],
         "children": [{"name": "Pick", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.4, 1.4]}]}]},
        {"name": "Neighbour", "position": [1.05, 0.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
        {"name": "Marker", "position": [0, 0.5, 0], "components": [{"type": "CircleCollider2D", "isTrigger": true, "radius": 0.1}]},
        {"name": "Zone", "position": [0, 1.65, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 1]}]},
        {"name": "Far", "position": [5, 0.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})");
    Steps(5);
    // The vector starts with a null entry to show that Overlap replaces the old contents rather
    // than adding to them.
    std::vector<Collider2D*> found{nullptr};
    // Asks Piece's own box only, which reaches x = 0.5 and about y = 1. Neighbour begins at 0.55
    // and Zone at 1.15, so both stay out.
    EXPECT_EQ(Get<Collider2D>("Piece")->Overlap(found), 2);
    EXPECT_THAT(found, UnorderedElementsAre(Get<Collider2D>("Ground"), Get<Collider2D>("Marker")))
        << "the ground it rests on and a trigger inside it; the neighbour 5 cm away does not touch";
    // Pick has no body of its own, so its collider counts as part of Piece's body. It reaches 0.7
    // from the centre, to x = 0.7 and about y = 1.2, and so takes in Neighbour and Zone.
    Get<Rigidbody2D>("Piece")->Overlap(found);
    EXPECT_THAT(found, UnorderedElementsAre(Get<Collider2D>("Ground"), Get<Collider2D>("Neighbour"),
                                            Get<Collider2D>("Marker"), Get<Collider2D>("Zone")))
        << "what any of the body's colliders (the wider pick box too) touches, never its own";
    // The setting filters what is found, not what asks: Neighbour is still reported although only
    // the trigger Pick reaches it.
    PhysicsWorld2D::Get().queriesHitTriggers = false;
    Get<Rigidbody2D>("Piece")->Overlap(found);
    EXPECT_THAT(found, UnorderedElementsAre(Get<Collider2D>("Ground"), Get<Collider2D>("Neighbour")));
    EXPECT_EQ(Get<Collider2D>("Far")->Overlap(found), 1);
    // Asked again without a step in between, so disabling must take effect on queries at once.
    Get<Collider2D>("Ground")->SetEnabled(false);
    EXPECT_EQ(Get<Collider2D>("Far")->Overlap(found), 0) << "a disabled collider is not there";
}

TEST_F(Queries, FilteredOverlapLeavesOutTriggersAndRestingContact) {
    LoadObjects(R"(
        {"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-10, 0], [10, 0]]}]},
        {"name": "Piece", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
        {"name": "Zone", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 1]}]},
        {"name": "Ball", "position": [3, 0.3, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})");
    Steps(30);  // both come to rest on the ground
    ContactFilter2D solidOnly;
    solidOnly.useTriggers = false;
    // Copied from solidOnly, so it leaves out triggers as well as colliders that merely touch.
    ContactFilter2D crossing = solidOnly;
    crossing.ignoreTouching = true;
    std::vector<Collider2D*> found;
    auto* piece = Get<Rigidbody2D>("Piece");
    // Zone covers y from 0.5 to 1.5 and overlaps the upper half of Piece, so only the filter keeps
    // it out.
    piece->Overlap(solidOnly, found);
    EXPECT_THAT(found, UnorderedElementsAre(Get<Collider2D>("Ground"))) << "the zone is a trigger";
    EXPECT_EQ(piece->Overlap(crossing, found), 0) << "lying on the ground is no crossing";
    EXPECT_EQ(Get<Rigidbody2D>("Ball")->Overlap(crossing, found), 0) << "a ball at rest neither";

    struct Case {
        const char* what;
        Vector2 piece;   // where the piece is put (body frozen there)
        Vector2 ball;
        std::vector<const char*> crossed;
    };
    // Piece reaches 0.5 to each side and the ball has radius 0.3. At 0.78 the ball's edge is at
    // 0.48, 2 cm inside; at 0.81 it is at 0.51, 1 cm clear. A height of 0.6 lifts Piece off the
    // ground so that only the ball counts.
    const Case cases[] = {
        {"sunk 5 cm into the ground", {0, 0.45f}, {3, 0.3f}, {"Ground"}},
        {"a ball 2 cm into its side", {0, 0.6f}, {0.78f, 0.6f}, {"Ball"}},
        {"the ball just clear of its side", {0, 0.6f}, {0.81f, 0.6f}, {}},
        {"through the ball and the ground", {0.5f, 0.2f}, {0.5f, 0.6f}, {"Ball", "Ground"}},
    };
    // Keeps both bodies where the cases put them. The loop runs no steps, so the query must see
    // poses set through the transforms directly.
    piece->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Get<Rigidbody2D>("Ball")->SetBodyType(RigidbodyType2D::Kinematic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Find("Piece")->transform()->SetPosition(c.piece);
        Find("Ball")->transform()->SetPosition(c.ball);
        piece->Overlap(crossing, found);
        std::vector<std::string> names;
        for (const Collider2D* f : found) names.push_back(f->gameObject()->name);
        std::vector<std::string> expected(c.crossed.begin(), c.crossed.end());
        EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(expected));
    }
}

TEST_F(Queries, RayIntersectionMeetsShapesAtTheirObjectsDepth) {
    LoadObjects(R"(
        {"name": "Near", "position": [0, 0, 1], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Back", "position": [0.8, 0, 5], "components": [{"type": "CircleCollider2D", "radius": 1}]},
        {"name": "Button", "layer": "UI", "position": [3, 3, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]})");
    // A camera at z = -10 looking along +z, the ray tilted a little towards +x.
    const Ray tilted({0, 0, -10}, {0.04f, 0, 1});
    // Each shape is met at its object's z, not on one shared plane. At Near's depth the ray is at
    // x = 0.44, just within its half width of 0.5. The distance is measured along the tilted ray,
    // so it is slightly more than 11.
    RaycastHit2D hit = Physics2D::GetRayIntersection(tilted);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.transform->gameObject()->name, "Near");
    EXPECT_NEAR(hit.point.x, 0.44f, 1e-3f);  // 11 units along z at 0.04 per unit
    EXPECT_NEAR(hit.distance, 11 * Vector3(0.04f, 0, 1).magnitude(), 1e-3f);

    const Ray steeper({0, 0, -10}, {0.1f, 0, 1});  // passes Near at x = 1.1, meets Back at x = 1.5
    hit = Physics2D::GetRayIntersection(steeper);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.transform->gameObject()->name, "Back");
    // Back lies 15 units away in z and a little over 15 along the ray, so a limit of 14 ends
    // before it.
    EXPECT_FALSE(Physics2D::GetRayIntersection(steeper, 14)) << "too short to reach z = 5";

    const Ray atButton({3, 3, -10}, {0, 0, 1});
    // The button is a trigger and still answers; only the layer mask decides between this call and
    // the next.
    EXPECT_TRUE(Physics2D::GetRayIntersection(atButton, Physics2D::Infinity, LayerMask::GetMask({"UI"})));
    EXPECT_FALSE(Physics2D::GetRayIntersection(atButton, Physics2D::Infinity, LayerMask::GetMask({"Default"})));
}

TEST_F(Queries, ThreeDimensionalRaysHitTurnedAndScaledBoxes) {
    LoadObjects(R"(
        {"name": "Surface", "layer": "LayerRest", "position": [0, 0, 2], "scale": [20, 10, 1],
         "components": [{"type": "BoxCollider", "size": [1, 1, 0]}]},
        {"name": "Pick", "layer": "Pieces", "position": [1, 1, 0], "rotation": [0, 45, 0],
         "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1]}, {"type": "Rigidbody", "isKinematic": true}]})");
    RaycastHit hit;
    // Pick stands in front of Surface on the same line, so the nearer box must win. Surface has no
    // thickness but is scaled to 20 by 10, covering x within 10 and y within 5 at z = 2.
    ASSERT_TRUE(Physics::Raycast(Ray({1, 1, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform->gameObject()->name, "Pick");
    // Turned 45 degrees about y, the cube shows an edge to the ray: its near corner is sqrt(0.5) in front.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.5f), 1e-4f);
    // The ray meets the edge shared by two faces, and either may be reported. Their normals differ
    // in the sign of x but share this z, so only z is checked.
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
    EXPECT_EQ(hit.rigidbody, Get<Rigidbody>("Pick"));

    ASSERT_TRUE(Physics::Raycast(Ray({1, 1, -10}, {0, 0, 1}), hit, Physics::Infinity, LayerMask::GetMask({"LayerRest"})));
    EXPECT_EQ(hit.transform->gameObject()->name, "Surface");
    EXPECT_NEAR(hit.point.z, 2, 1e-4f);
    // The same hit object was filled with Pick's body before, so the cast must overwrite it with
    // null for a collider that has no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Pick's near edge is about 9.3 away, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, -10}, {0, 0, 1}), 5.f)) << "max distance";
    // At (9, 4.9) the ray is far from Pick but still inside Surface's corner at (10, 5), so the
    // unmasked cast that follows hits.
    EXPECT_FALSE(Physics::Raycast(Ray({9, 4.9f, -10}, {0, 0, 1}), 100.f, LayerMask::GetMask({"Pieces"})));
    EXPECT_TRUE(Physics::Raycast(Ray({9, 4.9f, -10}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({11, 0, -10}, {0, 0, 1}))) << "beyond the scaled surface";
    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, 0}, {0, 0, 1}), 100.f, LayerMask::GetMask({"Pieces"})))
        << "a ray starting inside a box does not see it";

    // Surface was hidden behind Pick until now; a disabled collider must no longer block the ray.
    Get<BoxCollider>("Pick")->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Ray({1, 1, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform->gameObject()->name, "Surface");
}

TEST_F(Queries, ThreeDimensionalBodyMovesAtTheNextStep) {
    LoadObjects(R"({"name": "Item", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
    auto* rb = Get<Rigidbody>("Item");
    // The move is only requested here: the position stays at the origin until a step has run, then
    // lands exactly on the target.
    rb->MovePosition({2, 3, 4});
    EXPECT_EQ(Pos("Item"), (Vector3{0, 0, 0}));
    Steps(1);
    EXPECT_EQ(Pos("Item"), (Vector3{2, 3, 4}));
    // The step's velocity comes from the move itself: 2 units in one step of 0.02 s is 100 per
    // second.
    EXPECT_NEAR(rb->velocity().x, 100, 1e-3f);
    // The collider has to move with its body, so a ray towards the new place finds it.
    EXPECT_TRUE(Physics::Raycast(Ray({2, 3, 0}, {0, 0, 1})));
}
