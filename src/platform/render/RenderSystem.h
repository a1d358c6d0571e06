#pragma once
// Draws each frame: the main camera's view of every Drawable (opaque meshes,
// then blended things far to near; static scenery merged per material, see
// StaticBatches, and runs of one material drawn as one, see MeshRuns), then whatever the overlay calls (UI)
// queued during the frame, at the end of the frame. Added to the engine at
// start-up when there is a window; tests add one with a NullRenderer.
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/MeshRuns.h"
#include "platform/render/StaticBatches.h"

class Engine;
class Window;
struct AppOptions;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);

    // Start-up: adds the render system when the run has a window.
    static void Install(Engine& engine, const AppOptions& options, Window* window);
    // The screenshot provider: the last frame drawn; false without a render system.
    static bool WriteScreenshot(const AppOptions& options, const std::string& file);

    // The engine's render system, or null (headless runs).
    static RenderSystem* Get();
    Renderer& renderer() { return *renderer_; }
    // Static scenery is merged per material, and consecutive opaque draws of
    // one material go as one (MeshRuns): on unless turned off; off, every mesh
    // is drawn by itself, as a picture to compare with.
    void SetMergesMeshes(bool merges);
    const StaticBatches& scenery() const { return scenery_; }

    void Render() override;
    void EndOfFrame() override;

    // Writes the last finished frame as a PNG; false with `error` set when it cannot.
    bool SaveScreenshot(const std::string& file, std::string& error);

private:
    std::unique_ptr<Renderer> renderer_;
    StaticBatches scenery_;
    MeshRuns runs_;
    bool mergesMeshes_ = true;
};
