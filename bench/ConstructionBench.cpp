// The construction's cost. One frame of a level with N pieces at rest and one
// being dragged (every piece runs its reach rule, the dragged one its ghost
// overlap check and drag step), against two floors: Box2D alone stepping the
// engine's own world (its ground as the engine builds it), and Box2D alone on
// a world of the same bodies over one two-sided ground edge; and the picking under the pointer that the building view does each
// frame: the pointer ray against the UI layers (3D colliders, then the UI
// pictures under the pointer), against the pick layer, and the 2D ground probe.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cameras/CameraTools.h"
#include "construction/DragableItem.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int kPieces = 30;  // the picking's level
constexpr float kDt = 0.02f;

// Piece 0 stands at x = 8 and the dragged piece 30 at 8 + 3.5 * 30 = 113, inside the ground's -20
// to 200. The step of 3.5 leaves half a unit between boxes 3 wide.
float PieceX(int i) { return 8.f + 3.5f * i; }

// The ground runs past the last piece, which the camera and the drag surface keep in
// the same place on screen.
float GroundEnd(int pieces) { return PieceX(pieces) + 87; }

std::string LevelJson(int pieces) {
    const std::string cameraX = std::to_string(PieceX(pieces) - 53), end = std::to_string(GroundEnd(pieces));
    std::string s = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [)" + cameraX + R"(, 20, -60], "rotation": [20, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Ground", "tag": "Suelo", "layer": "LayerRest",
       "components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [)" + end + R"(, 0]], "friction": 0.8}]},
      {"name": "DragSurface", "layer": "DragSurface",
       "components": [{"type": "BoxCollider", "center": [)" + std::to_string(PieceX(pieces) - 23) + R"(, 10, 0.05], "size": [300, 100, 0.1]}]},
      {"name": "Level", "components": [{"type": "GameManager", "ZonaConstrucciones": "Zone", "startPoint": "Start",
        "endPoint": "End", "layerMaskCol": 4096, "layerObjetos": 512, "layerUI": 32, "pieceColors": ["#C98E4E"]}]},
      {"name": "Start"}, {"name": "End", "position": [)" + std::to_string(GroundEnd(pieces) - 10) + R"(, 0, 0]}, {"name": "Dolly", "tag": "DollyTarget"},
      {"name": "Zone", "tag": "ZonaConst", "components": [{"type": "ZonaConstInitColorOrder"}], "children": [)";
    for (int i = 0; i <= pieces; ++i) {
        s += std::string(i ? "," : "") + R"({"prefab": "Construction/ShortPlank", "position": [)" +
             std::to_string(PieceX(i)) + ", 0.15, 0]}";
    }
    return s + "]}]}";
}

struct Level {
    Engine engine;
    explicit Level(int pieces) {
        Log::SetEcho(false);
        const auto file = std::filesystem::temp_directory_path() / "hayride-construction-bench.json";
        std::ofstream(file) << LevelJson(pieces);
        engine.LoadSceneNow(file, "Bench", -1);
        engine.RunFrames(100, kDt);  // play begun, everything at rest
    }
    ~Level() { Log::SetEcho(true); }
};

Vector2 ScreenOf(float x, float y) {
    const Vector3 s = Camera::main()->WorldToScreenPoint({x, y, 0});
    return {s.x, s.y};
}

// The piece the benchmarks drag: the last one, sitting past the others.
DragableItem* Held(int pieces) {
    return GameManager::Instance->ZonaConstrucciones->transform()->GetChild(pieces)->GetComponent<DragableItem>();
}

// Where the dragged piece is led in step i: a loop above the row of pieces.
b2Vec2 DragTarget(float x0, int i) { return {x0 + 2 * std::sin(0.05f * i), 3 + std::cos(0.05f * i)}; }

void PiecesArgs(benchmark::internal::Benchmark* b) { b->Arg(10)->Arg(30)->Arg(100)->Arg(300); }

// Box2D alone steps `world` while `dragged` is led as the drag leads it; the
// pieces keep their bodies awake once settled, as the game's do.
void StepLed(benchmark::State& state, b2World& world, b2Body* dragged, const std::vector<b2Body*>& pieces) {
    const float x0 = dragged->GetPosition().x;
    int i = 0;
    for (auto _ : state) {
        dragged->SetLinearVelocity((1 / kDt) * (DragTarget(x0, i++) - dragged->GetPosition()));
        for (b2Body* b : pieces) b->SetAwake(true);
        world.Step(kDt, 8, 3);
    }
}
}  // namespace

static void BM_StepPiecesOneDragged(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    Level level(pieces);
    DragableItem* held = Held(pieces);
    const float x0 = held->transform()->position().x;
    Input::MovePointer(ScreenOf(x0, 0.15f));
    held->Drag = held->positionate = true;
    GameManager::Instance->LockAll();
    level.engine.RunFrames(1, kDt);
    int i = 0;
    for (auto _ : state) {
        const b2Vec2 target = DragTarget(x0, i++);
        Input::MovePointer(ScreenOf(target.x, target.y));
        level.engine.Frame(kDt);
    }
}
BENCHMARK(BM_StepPiecesOneDragged)->Apply(PiecesArgs);

// The engine's world, ground and pieces as the level built them, stepped by
// Box2D with no game component running; the dragged body is led as the drag does.
static void BM_StepPiecesEngineGroundBox2DAlone(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    Level level(pieces);
    b2Body* dragged = Held(pieces)->GetComponent<Rigidbody2D>()->body();
    dragged->SetFixedRotation(true);
    b2World& world = PhysicsWorld2D::Get().world();
    std::vector<b2Body*> bodies;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) bodies.push_back(b);
    StepLed(state, world, dragged, bodies);
}
BENCHMARK(BM_StepPiecesEngineGroundBox2DAlone)->Apply(PiecesArgs);

static void BM_StepPiecesBox2DAlone(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({-20, 0}, {GroundEnd(count), 0});
    ground->CreateFixture(&edge, 0)->SetFriction(0.8f);
    b2Body* dragged = nullptr;
    std::vector<b2Body*> pieces;
    for (int i = 0; i <= count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(PieceX(i), 0.15f);
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.5f, 0.15f);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        f.friction = 0.8f;
        f.isSensor = i == count;
        b->CreateFixture(&f);
        pieces.push_back(b);
        if (i == count) {
            b->SetFixedRotation(true);
            dragged = b;
        }
    }
    for (int k = 0; k < 100; ++k) world.Step(kDt, 8, 3);
    StepLed(state, world, dragged, pieces);
}
BENCHMARK(BM_StepPiecesBox2DAlone)->Apply(PiecesArgs);

static void BM_PickUnderThePointer(benchmark::State& state) {
    Level level(kPieces);
    const Camera& camera = *Camera::main();
    const GameManager& gm = *GameManager::Instance;
    const int rest = LayerMask::GetMask({"LayerRest"});
    std::vector<Vector2> points;
    for (int k = 0; k < kPieces; ++k) points.push_back(ScreenOf(PieceX(k), 0.15f));
    int i = 0;
    for (auto _ : state) {
        const Vector2 p = points[i % kPieces];
        ++i;
        const PointerRay ray = PointerRay::Through(camera, {p.x, p.y, 0});
        benchmark::DoNotOptimize(CameraTools::UIUnder(ray, {p.x, p.y, 0}, gm.layerUI));
        RaycastHit hit;
        benchmark::DoNotOptimize(ray.Cast(gm.layerObjetos, hit, 10000));
        benchmark::DoNotOptimize(Physics2D::Raycast({p.x, 40}, {0, -1}, Physics2D::Infinity, rest));
    }
}
BENCHMARK(BM_PickUnderThePointer);
