// Drawing a level-sized frame with the OpenGL backend in an off-screen
// window: an extruded 200-segment ground, 40 meshes (some transparent), and a
// HUD of 60 quads and 30 labels drawn through the overlay calls.
//
// "CPU" is the main thread's time to hand the frame to the driver (Mesa's
// llvmpipe rasterises on its own threads; the frame is finished outside the
// timing). The counters are per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "meshtools/Extruder.h"
#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/host/Window.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshAssets.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {
// What a HUD draws each frame: panels, gauges and labels.
class HudStandIn : public EngineSystem {
public:
    void Render() override {
        Renderer& r = RenderSystem::Get()->renderer();
        for (int i = 0; i < 60; ++i) {
            Quad q;
            q.min = {static_cast<float>(20 + (i % 10) * 120), static_cast<float>(20 + (i / 10) * 110)};
            q.size = {100, 40};
            q.color = Color(0.1f, 0.1f, 0.1f, 0.6f);
            r.DrawQuad2D(q);
            if (i % 2 == 1) continue;
            TextDraw label;
            label.text = i % 4 == 0 ? "Время 01:2" + std::to_string(i % 10) : "Hearts " + std::to_string(i);
            label.size = 22;
            label.origin = {q.min.x + 6, q.min.y + 34};
            r.DrawText2D(label);
        }
    }
};

std::shared_ptr<Mesh> Ground() {
    std::vector<Vector2> outline;
    for (int i = 0; i <= 200; ++i) {
        const float x = -50 + i * 0.5f;
        outline.push_back({x, std::sin(x * 0.3f) * 1.5f});
    }
    outline.push_back({50, -6});
    outline.push_back({-50, -6});
    // The triangulator wants the outline one way round; the top edge runs left to right, so reverse it.
    std::vector<Vector2> ccw(outline.rbegin(), outline.rend());
    return Extruder::GetExtrudedMeshFromPoints(ccw, -2, 2);
}

void Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at, Vector3 scale) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
}

void BuildLevel() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 3, -22});
    camera->AddComponent<Camera>();
    auto normal = std::make_shared<Material>("normal");
    auto glass = std::make_shared<Material>("glass");
    glass->SetColor(Color(0.6f, 0.8f, 1, 0.5f));
    glass->transparent = true;
    Add("Ground", Ground(), normal, {0, -3, 0}, {1, 1, 1});
    std::string error;
    auto cube = MeshAssets::Load("builtin:cube", error);
    auto wheel = MeshAssets::Load("builtin:cylinder", error);
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Piece");
        go->transform()->SetPosition({-20 + i * 1.1f, static_cast<float>(i % 3), (i % 4) * 0.5f - 1});
        go->AddComponent<MeshFilter>()->sharedMesh = i % 5 == 0 ? wheel : cube;
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(i % 8 == 0 ? glass : normal);
        if (i % 8 != 0) r->material()->SetColor(Color((i % 7) / 7.f, 0.5f, 1 - (i % 5) / 5.f));
    }
}

struct Level {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    GlRenderer* gl = nullptr;
};

// Everything the benchmark needs, or a reason to skip.
bool Open(Level& level, benchmark::State& state) {
    Log::SetEcho(false);
    Window::Options o;
    o.offscreen = true;
    level.window = Window::Open(o);
    if (!level.window) {
        state.SkipWithError("no OpenGL window on this machine");
        return false;
    }
    level.engine = std::make_unique<Engine>();
    std::string error;
    auto renderer = GlRenderer::Create(*level.window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return false;
    }
    level.gl = renderer.get();
    level.engine->AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
    level.engine->AddSystem(std::make_unique<HudStandIn>());
    BuildLevel();
    level.engine->RunFrames(3, 1.f / 60.f);  // uploads and glyphs happen here, not in the timing
    glFinish();
    return true;
}

void BM_RenderLevelFrame(benchmark::State& state) {
    Level level;
    if (!Open(level, state)) return;
    for (auto _ : state) {
        level.engine->Frame(1.f / 60.f);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const RenderStats& s = level.gl->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["meshes"] = s.meshes;
    state.counters["quads"] = s.quads;
    state.counters["uploads"] = s.uploads;
    level.engine.reset();
    Log::SetEcho(true);
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

// The same frame waited for to the last pixel: what the software rasteriser costs on top.
void BM_RenderLevelFrameFinished(benchmark::State& state) {
    Level level;
    if (!Open(level, state)) return;
    for (auto _ : state) {
        level.engine->Frame(1.f / 60.f);
        glFinish();
    }
    state.counters["drawCalls"] = level.gl->stats().drawCalls;
    level.engine.reset();
    Log::SetEcho(true);
}
BENCHMARK(BM_RenderLevelFrameFinished)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
