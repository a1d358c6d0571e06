// The ground's sides: an edge is solid on its top everywhere and underneath only
// where something can come at it from there, and the sides follow the edge's turn
// and the world's gravity.
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cctype>
#include <ostream>
#include <string>

#include "PhysicsTest.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

struct SideCase {
    const char* name;
    const char* ground;  // the Ground object's pose and points, as in a scene file
    float x, y;          // where a 1 x 1 box starts
    float vx, vy;        // and how fast
    bool flipGravity;    // gravity turned up after loading
    bool turnAfterLoad;  // the ground turned half round by game code after loading
    float minY, maxY;    // where the box must be after 3 s (its centre)
    float minX, maxX;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

std::string SideScene(const SideCase& c) {
    return std::string(R"({"name": "Ground", )") + c.ground + R"(}, {"name": "Box", "position": [)" +
           std::to_string(c.x) + ", " + std::to_string(c.y) + R"(, 0], "components": [{"type": "Rigidbody2D", "velocity": [)" +
           std::to_string(c.vx) + ", " + std::to_string(c.vy) + R"(]}, {"type": "BoxCollider2D", "size": [1, 1]}]})";
}

const SideCase kSides[] = {
    {"rests on an open floor", R"("components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [20, 0]]}])",
     0, 2, 0, 0, false, false, 0.45f, 0.55f, -1, 1},
    {"rests on a floor whose object is turned upside down",
     R"("rotation": [0, 0, 180], "components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [20, 0]]}])",
     0, 2, 0, 0, false, false, 0.45f, 0.55f, -1, 1},
    {"rests on a floor turned upside down after loading",
     R"("components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [20, 0]]}])", 0, 2, 0, 0, false, true,
     0.45f, 0.55f, -1, 1},
    {"rests under a floor once gravity points up",
     R"("components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [20, 0]]}])", 0, -2, 0, 0, true, false,
     -0.55f, -0.45f, -1, 1},
    {"is stopped by the underside of an overhang over its own floor",
     R"("components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [20, 0], [20, 4], [10, 4], [-5, 4]]}])", 0, 1, 0, 20,
     false, false, 0.45f, 3.5f, -20, 20},
    {"thrown against the outside of a wall stays outside",
     R"("components": [{"type": "EdgeCollider2D", "points": [[-10, 6], [-10, 0], [20, 0]]}])", -14, 1, 10, 0,
     false, false, -1000, 6, -1000, -10.45f},
};

}  // namespace

class GroundSides : public PhysicsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(GroundSides, ABox) {
    const SideCase& c = GetParam();
    LoadObjects(SideScene(c));
    if (c.flipGravity) Physics2D::SetGravity({0, 9.81f});
    if (c.turnAfterLoad) Find("Ground")->transform()->SetLocalEulerAngles({0, 0, 180});
    Steps(150);
    const Vector3 p = Pos("Box");
    EXPECT_GE(p.y, c.minY) << c.name;
    EXPECT_LE(p.y, c.maxY) << c.name;
    EXPECT_GE(p.x, c.minX) << c.name;
    EXPECT_LE(p.x, c.maxX) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundSides, ::testing::ValuesIn(kSides), [](const auto& info) {
    std::string name;
    for (const char* s = info.param.name; *s; ++s) name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
    return name;
});

class GroundChains : public PhysicsTest {};

// Half the ground's contacts go with its underside: an open floor is one Box2D chain
// (its top), a floor keeps its underside only around a sharp bend, and with no
// gravity there is no telling up from down.
TEST_F(GroundChains, AnOpenFloorIsOneChainAndKeepsItsUndersideOnlyAroundSharpBends) {
    LoadObjects(R"({"name": "Flat", "components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [0, 0.5], [20, 0]]}]},
        {"name": "Ridge", "components": [{"type": "EdgeCollider2D",
         "points": [[-20, 0], [-10, 0], [0, 0], [0.5, 1], [1, 0], [10, 0], [20, 0]]}]})");
    const auto children = [](const EdgeCollider2D* edge, size_t i) { return edge->fixtures().at(i)->GetShape()->GetChildCount(); };
    const EdgeCollider2D* flat = Get<EdgeCollider2D>("Flat");
    EXPECT_EQ(flat->fixtures().size(), 1u) << "the top alone";
    // The ridge's faces are walls; the flats either side of it bend by 63 degrees
    // there and keep their undersides; the outer flats do not.
    const EdgeCollider2D* ridge = Get<EdgeCollider2D>("Ridge");
    ASSERT_EQ(ridge->fixtures().size(), 2u);
    EXPECT_EQ(children(ridge, 0), 4) << "the underside, from -10 to 10";
    EXPECT_EQ(children(ridge, 1), 6) << "the top, all along";
    Physics2D::SetGravity({0, 0});
    EXPECT_EQ(flat->fixtures().size(), 2u) << "no gravity: solid both ways";
    Physics2D::SetGravity({0, -9.81f});
    EXPECT_EQ(flat->fixtures().size(), 1u);
}
