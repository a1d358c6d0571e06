// The physics layer's cost: one engine fixed step of a level-sized world
// (200-segment ground chain, a tractor on two motor-driven wheel joints pulling
// three hinged wagons, 8 cargo boxes, 20 pieces) against the same world built
// and stepped with Box2D alone. Both run the same number of steps from the
// same start, so they simulate the same drive.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace {
// The ground runs from x = -20 to -20 + 200 * 2 = 380, well past the last piece at 183.
constexpr int kSegments = 200;
constexpr float kSegmentLength = 2;
constexpr int kWagons = 3, kCargo = 8, kPieces = 20;
constexpr int kSteps = 1500;  // 30 s of driving
constexpr float kDt = 0.02f;
// Degrees to radians: the scene text gives motor speeds in degrees a second, Box2D takes radians.
constexpr float kDeg = 3.14159265f / 180;

struct Quiet {
    Quiet() { Log::SetEcho(false); }
    ~Quiet() { Log::SetEcho(true); }
};

// The sum of two sines stays within 0.4 of zero. It depends on the index alone, so both builds get
// the same bumps.
float GroundY(int i) { return 0.3f * std::sin(i * 0.7f) + 0.1f * std::sin(i * 2.3f); }

// Where everything starts, shared by both builds.
struct Place {
    float x, y;
};
// Wagons stand 3.2 apart behind the tractor, at x = -3.2, -6.4 and -9.6. A hinge 1.6 ahead of a
// wagon's centre is thus halfway to the body in front.
Place WagonAt(int i) { return {-3.2f * (i + 1), 1.4f}; }
Place CargoAt(int i) { return {WagonAt(i % kWagons).x - 0.45f + 0.9f * static_cast<float>(i / kWagons % 2), 2.0f + 0.6f * (i / 6)}; }
Place PieceAt(int i) { return {12.f + 9.f * i, 2.5f}; }

// std::to_string writes six decimals, so positions read from the scene can differ from the Box2D
// build's floats in the last digits.
std::string Num(float v) { return std::to_string(v); }
std::string At(Place p) { return "\"position\": [" + Num(p.x) + ", " + Num(p.y) + ", 0]"; }

std::string LevelJson() {
    std::string ground = "[";
    for (int i = 0; i <= kSegments; ++i) {
        ground += (i ? ", [" : "[") + Num(-20 + kSegmentLength * i) + ", " + Num(GroundY(i)) + "]";
    }
    ground += "]";
    std::string s = R"({"objects": [{"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": )" + ground +
                    R"(, "friction": 0.8}]}, {"name": "Player", "children": [
        {"name": "Tractor", "position": [0, 1.5, 0], "components": [
            {"type": "Rigidbody2D", "mass": 30}, {"type": "BoxCollider2D", "size": [3, 1]},
            {"type": "WheelJoint2D", "connectedBody": "Player/WheelBack", "anchor": [-1, -0.7], "useMotor": true,
             "motor": {"motorSpeed": -200, "maxMotorTorque": 500}, "suspension": {"frequency": 4}},
            {"type": "WheelJoint2D", "connectedBody": "Player/WheelFront", "anchor": [1, -0.7], "useMotor": true,
             "motor": {"motorSpeed": -200, "maxMotorTorque": 500}, "suspension": {"frequency": 4}}]},
        {"name": "WheelBack", "position": [-1, 0.8, 0], "components": [{"type": "Rigidbody2D", "mass": 4},
            {"type": "CircleCollider2D", "radius": 0.5, "friction": 0.9}]},
        {"name": "WheelFront", "position": [1, 0.8, 0], "components": [{"type": "Rigidbody2D", "mass": 4},
            {"type": "CircleCollider2D", "radius": 0.5, "friction": 0.9}]})";
    for (int i = 0; i < kWagons; ++i) {
        // The path of the body ahead: wagon 0 hangs on the tractor, wagon 1 on Player/Wagon0. The
        // names written below must keep to this form or the hinges lose their target.
        const std::string front = i == 0 ? "Player/Tractor" : "Player/Wagon" + std::to_string(i - 1);
        s += R"(, {"name": "Wagon)" + std::to_string(i) + "\", " + At(WagonAt(i)) + R"(, "components": [
            {"type": "Rigidbody2D", "mass": 10}, {"type": "BoxCollider2D", "size": [2.4, 0.3]},
            {"type": "HingeJoint2D", "connectedBody": ")" + front + R"(", "anchor": [1.6, 0]}], "children": [
            {"name": "Wheel", "position": [0, -0.6, 0], "components": [{"type": "CircleCollider2D", "radius": 0.4}]},
            {"name": "Load", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2.2, 1]}]}]})";
    }
    for (int i = 0; i < kCargo; ++i) {
        s += R"(, {"name": "Cargo", )" + At(CargoAt(i)) +
             R"(, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})";
    }
    // Ends the Player's children and the Player itself, so the pieces that follow are root
    // objects.
    s += "]}";
    for (int i = 0; i < kPieces; ++i) {
        s += R"(, {"name": "Piece", )" + At(PieceAt(i)) +
             R"(, "components": [{"type": "Rigidbody2D", "mass": 5}, {"type": "BoxCollider2D", "size": [2, 0.5]}]})";
    }
    return s + "]}";
}

// ---------------------------------------------------------------- Box2D alone

// The layer's mass rule: a set mass, spread as the shapes spread it.
void SetMass(b2Body* b, float mass) {
    b2MassData md;
    b->GetMassData(&md);
    // Box2D gives the inertia about the body's origin. Taking off mass times the centre's distance
    // squared leaves it about the centre of mass, where it scales with the mass; the next line
    // shifts it back. The 3 by 1 tractor box has mass 3 and inertia 2.5, so mass 30 gives 25.
    const float centred = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centred * (mass / md.mass) + mass * b2Dot(md.center, md.center);
    md.mass = mass;
    b->SetMassData(&md);
}

b2Body* Body(b2World& w, b2BodyType type, Place p) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(p.x, p.y);
    def.angularDamping = 0.05f;
    return w.CreateBody(&def);
}

// Takes full sizes, as the scene text does, and halves them for SetAsBox. A sensor gets density 1
// too, so it counts in the body's mass and balance.
b2Fixture* Box(b2Body* b, float w, float h, b2Vec2 centre = {0, 0}, bool sensor = false, float friction = 0.4f) {
    b2PolygonShape shape;
    shape.SetAsBox(w / 2, h / 2, centre, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = friction;
    def.isSensor = sensor;
    return b->CreateFixture(&def);
}

b2Fixture* Circle(b2Body* b, float r, b2Vec2 centre = {0, 0}, float friction = 0.4f) {
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = r;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = friction;
    return b->CreateFixture(&def);
}

void Ground(b2World& w) {
    std::vector<b2Vec2> v;
    for (int i = 0; i <= kSegments; ++i) v.emplace_back(-20 + kSegmentLength * i, GroundY(i));
    b2Body* g = Body(w, b2_staticBody, {0, 0});
    // A chain collides on one side only, set by the order of its points, so the second pass adds
    // the same line reversed.
    for (int side = 0; side < 2; ++side) {  // solid from above and below, as EdgeCollider2D is
        b2ChainShape chain;
        // The last two arguments are the neighbours beyond the ends, which smooth contacts there.
        // Each carries the end segment on by its own length: from (-20, 0) and (-18, 0.27) comes
        // (-22, -0.27).
        chain.CreateChain(v.data(), static_cast<int32>(v.size()), v[0] - (v[1] - v[0]), v.back() + (v.back() - v[v.size() - 2]));
        b2FixtureDef def;
        def.shape = &chain;
        def.friction = 0.8f;
        g->CreateFixture(&def);
        // Safe for the first fixture, since both the chain and the fixture hold their own copy of
        // the points.
        std::reverse(v.begin(), v.end());
    }
}

void Wheel(b2World& w, b2Body* tractor, b2Body* wheel, b2Vec2 anchor) {
    b2WheelJointDef def;
    // Sets the anchors from the wheel's centre and the suspension axis straight up; the tractor's
    // anchor is then replaced by the given one, which names the same point, (-1, -0.7) for the
    // back wheel.
    def.Initialize(tractor, wheel, wheel->GetPosition(), b2Vec2(0, 1));
    def.localAnchorA = anchor;
    def.enableMotor = true;
    // Negative turns clockwise, which drives towards positive x. 200 degrees is 3.49 radians a
    // second; on a wheel of radius 0.5 that is at most about 1.75 units a second, some 52 units in
    // the 30 s run.
    def.motorSpeed = -200 * kDeg;
    def.maxMotorTorque = 500;
    // Turns 4 Hz and a damping ratio of 0.7 into stiffness and damping using the masses of both
    // bodies, so SetMass must come before this. With 30 and 4 the stiffness is about 2229.
    b2LinearStiffness(def.stiffness, def.damping, 4, 0.7f, tractor, wheel);
    w.CreateJoint(&def);
}

// Returns the tractor.
b2Body* BuildWithBox2D(b2World& w) {
    Ground(w);
    b2Body* tractor = Body(w, b2_dynamicBody, {0, 1.5f});
    Box(tractor, 3, 1);
    SetMass(tractor, 30);
    b2Body* back = Body(w, b2_dynamicBody, {-1, 0.8f});
    b2Body* front = Body(w, b2_dynamicBody, {1, 0.8f});
    for (b2Body* b : {back, front}) {
        Circle(b, 0.5f, {0, 0}, 0.9f);
        SetMass(b, 4);
    }
    Wheel(w, tractor, back, {-1, -0.7f});
    Wheel(w, tractor, front, {1, -0.7f});
    b2Body* ahead = tractor;
    for (int i = 0; i < kWagons; ++i) {
        b2Body* wagon = Body(w, b2_dynamicBody, WagonAt(i));
        Box(wagon, 2.4f, 0.3f);
        // The wheel is a fixed shape of the wagon's body, not a body of its own: it slides along
        // the ground and does not turn.
        Circle(wagon, 0.4f, {0, -0.6f});
        Box(wagon, 2.2f, 1, {0, 0.6f}, true);
        // Bed, wheel and load area together have mass 3.42 at density 1, so this scales by about
        // 2.9. The centre stays where the shapes put it, about 0.3 above the bed because of the
        // large sensor.
        SetMass(wagon, 10);
        b2RevoluteJointDef hinge;
        // The hinge is at the wagon's front, (-1.6, 1.4) for wagon 0. The body ahead must already
        // exist, hence the front-to-back order.
        hinge.Initialize(wagon, ahead, wagon->GetWorldPoint({1.6f, 0}));
        w.CreateJoint(&hinge);
        ahead = wagon;
    }
    for (int i = 0; i < kCargo; ++i) {
        b2Body* c = Body(w, b2_dynamicBody, CargoAt(i));
        Box(c, 0.5f, 0.5f);
        // The scene gives the cargo no mass; here it has to be set, as a 0.5 by 0.5 box at density
        // 1 would weigh only 0.25.
        SetMass(c, 1);
    }
    for (int i = 0; i < kPieces; ++i) {
        b2Body* p = Body(w, b2_dynamicBody, PieceAt(i));
        Box(p, 2, 0.5f);
        SetMass(p, 5);
    }
    return tractor;
}

// Box2D alone with the contact listener any game needs (a count per begun contact).
class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begun; }
    int begun = 0;
};

void BM_PhysicsStepBox2DAlone(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    CountingListener listener;
    world.SetContactListener(&listener);
    const b2Body* tractor = BuildWithBox2D(world);
    for (auto _ : state) {
        // The 8 velocity and 3 position iterations affect both cost and result, so the two drives
        // compare only while the layer steps with the same counts.
        world.Step(kDt, 8, 3);
        benchmark::ClobberMemory();
    }
    // 35 here: the ground, the tractor, two wheels, three wagons, eight boxes and twenty pieces. A
    // different count in the other benchmark means the two worlds have drifted apart.
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["tractorX"] = tractor->GetPosition().x;  // the same drive in both
}
BENCHMARK(BM_PhysicsStepBox2DAlone)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true);

// One engine frame of one fixed step: the step through the physics layer plus the
// engine's own frame around it (no game components run).
void BM_PhysicsStepThroughTheLayer(benchmark::State& state) {
    Quiet quiet;
    const auto file = std::filesystem::temp_directory_path() / "hayride-physics-bench.json";
    std::ofstream(file) << LevelJson();
    Engine engine;
    engine.LoadSceneNow(file, "Bench", -1);
    for (auto _ : state) {
        engine.Frame(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["bodies"] = PhysicsWorld2D::Get().world().GetBodyCount();
    // Finds the tractor by name, so no other object in the scene text may be called "Tractor".
    state.counters["tractorX"] = GameObject::Find("Tractor")->transform()->position().x;
    std::filesystem::remove(file);
}
BENCHMARK(BM_PhysicsStepThroughTheLayer)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
