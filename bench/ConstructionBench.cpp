// The construction's cost. One physics step of a level with 30 pieces at rest
// and one being dragged (every piece runs its reach rule, the dragged one its
// ghost overlap check and drag step), against the same world's Box2D step
// alone; and the picking under the pointer that the building view does each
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
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scene.h"

namespace {
// The number of pieces at rest. The builds loop to i <= kPieces, so each world holds 31 planks and
// the one at index kPieces is the dragged one.
constexpr int kPieces = 30;
constexpr float kDt = 0.02f;

// Piece 0 stands at x = 8 and the dragged piece 30 at 8 + 3.5 * 30 = 113, inside the ground's -20
// to 200. The step of 3.5 leaves half a unit between boxes 3 wide.
float PieceX(int i) { return 8.f + 3.5f * i; }

// The raw string stops inside the Zone's open "children" array, the loop adds the planks, and the
// closing "]}]}" ends that array, the Zone, the object list and the document in turn.
std::string LevelJson() {
    std::string s = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [60, 20, -60], "rotation": [20, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Ground", "tag": "Suelo", "layer": "LayerRest",
       "components": [{"type": "EdgeCollider2D", "points": [[-20, 0], [200, 0]], "friction": 0.8}]},
      {"name": "DragSurface", "layer": "DragSurface",
       "components": [{"type": "BoxCollider", "center": [90, 10, 0.05], "size": [300, 100, 0.1]}]},
      {"name": "Level", "components": [{"type": "GameManager", "ZonaConstrucciones": "Zone", "startPoint": "Start",
        "endPoint": "End", "layerMaskCol": 4096, "layerObjetos": 512, "layerUI": 32, "pieceColors": ["#C98E4E"]}]},
      {"name": "Start"}, {"name": "End", "position": [190, 0, 0]}, {"name": "Dolly", "tag": "DollyTarget"},
      {"name": "Zone", "tag": "ZonaConst", "components": [{"type": "ZonaConstInitColorOrder"}], "children": [)";
    for (int i = 0; i <= kPieces; ++i) {
        s += std::string(i ? "," : "") + R"({"prefab": "Construction/ShortPlank", "position": [)" +
             std::to_string(PieceX(i)) + ", 0.15, 0]}";
    }
    return s + "]}]}";
}

struct Level {
    Engine engine;
    Level() {
        Log::SetEcho(false);
        const auto file = std::filesystem::temp_directory_path() / "hayride-construction-bench.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the scene is read back.
        std::ofstream(file) << LevelJson();
        engine.LoadSceneNow(file, "Bench", -1);
        engine.RunFrames(100, kDt);  // play begun, everything at rest
    }
    ~Level() { Log::SetEcho(true); }
};

// Gives the screen position of a point on the z = 0 plane and drops the depth. It reads the main
// camera, so a Level must be loaded first.
Vector2 ScreenOf(float x, float y) {
    const Vector3 s = Camera::main()->WorldToScreenPoint({x, y, 0});
    return {s.x, s.y};
}
}  // namespace

static void BM_StepThirtyPiecesOneDragged(benchmark::State& state) {
    Level level;
    DragableItem* held = GameManager::Instance->ZonaConstrucciones->transform()->GetChild(kPieces)->GetComponent<DragableItem>();
    const float x0 = held->transform()->position().x;
    // The pointer goes onto the piece before the drag begins, so the first dragged frame does not
    // start with a jump.
    Input::MovePointer(ScreenOf(x0, 0.15f));
    // The drag state is set by hand, in place of a press on the piece.
    held->Drag = held->positionate = true;
    GameManager::Instance->LockAll();
    level.engine.RunFrames(1, kDt);
    int i = 0;
    for (auto _ : state) {
        // The target runs round an ellipse centred on (x0, 3), 2 to each side and 1 up and down,
        // starting at (x0, 4). A lap takes about 126 frames (2 pi / 0.05), so the piece keeps
        // moving throughout the timing.
        Input::MovePointer(ScreenOf(x0 + 2 * std::sin(0.05f * i), 3 + std::cos(0.05f * i)));
        ++i;
        level.engine.Frame(kDt);
    }
}
BENCHMARK(BM_StepThirtyPiecesOneDragged);

static void BM_StepThirtyPiecesBox2DAlone(benchmark::State& state) {
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({-20, 0}, {200, 0});
    ground->CreateFixture(&edge, 0)->SetFriction(0.8f);
    b2Body* dragged = nullptr;
    std::vector<b2Body*> pieces;
    for (int i = 0; i <= kPieces; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(PieceX(i), 0.15f);
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half sizes: the plank is 3 by 0.3, and with its centre at 0.15 its
        // underside starts exactly on the ground.
        box.SetAsBox(1.5f, 0.15f);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        f.friction = 0.8f;
        // The dragged piece is a sensor: it reports overlaps but is neither stopped nor pushed by
        // the others.
        f.isSensor = i == kPieces;
        b->CreateFixture(&f);
        pieces.push_back(b);
        if (i == kPieces) {
            b->SetFixedRotation(true);
            dragged = b;
        }
    }
    // Nothing holds the sensor up during these steps, but falling does not change its x, so x0 is
    // still 113.
    for (int k = 0; k < 100; ++k) world.Step(kDt, 8, 3);
    const float x0 = dragged->GetPosition().x;
    int i = 0;
    for (auto _ : state) {
        const b2Vec2 target(x0 + 2 * std::sin(0.05f * i), 3 + std::cos(0.05f * i));
        // The velocity that covers the whole gap in one step: 0.1 away gives 5 units a second.
        // Box2D caps the movement of one step, so a longer gap takes several.
        dragged->SetLinearVelocity((1 / kDt) * (target - dragged->GetPosition()));
        ++i;
        // The pieces keep their bodies awake once settled, as the game's do.
        for (b2Body* b : pieces) b->SetAwake(true);
        world.Step(kDt, 8, 3);
    }
}
BENCHMARK(BM_StepThirtyPiecesBox2DAlone);

static void BM_PickUnderThePointer(benchmark::State& state) {
    Level level;
    // No frame runs inside the loop, so the camera and the scene stand still and only the queries
    // are timed.
    const Camera& camera = *Camera::main();
    const GameManager& gm = *GameManager::Instance;
    const int rest = LayerMask::GetMask({"LayerRest"});
    std::vector<Vector2> points;
    // The screen points are worked out ahead, outside the timing, for the thirty resting pieces
    // only.
    for (int k = 0; k < kPieces; ++k) points.push_back(ScreenOf(PieceX(k), 0.15f));
    int i = 0;
    for (auto _ : state) {
        // Takes the pieces in turn, back to piece 0 at iteration 30, so the result is not that of
        // one lucky spot.
        const Vector2 p = points[i % kPieces];
        ++i;
        // The ray is built anew in each iteration, so its construction is part of the measured
        // cost.
        const PointerRay ray = PointerRay::Through(camera, {p.x, p.y, 0});
        benchmark::DoNotOptimize(CameraTools::UIUnder(ray, {p.x, p.y, 0}, gm.layerUI));
        RaycastHit hit;
        benchmark::DoNotOptimize(ray.Cast(gm.layerObjetos, hit, 10000));
        benchmark::DoNotOptimize(Physics2D::Raycast({p.x, 40}, {0, -1}, Physics2D::Infinity, rest));
    }
}
BENCHMARK(BM_PickUnderThePointer);
