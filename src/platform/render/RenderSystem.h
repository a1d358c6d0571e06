#pragma once
// Draws each frame: the main camera's view of every Drawable (opaque meshes,
// then blended things far to near), then whatever the overlay calls (UI)
// queued during the frame, at the end of the frame. Added to the engine at
// start-up when there is a window; tests add one with a NullRenderer.
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/Renderer.h"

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

    void Render() override;
    void EndOfFrame() override;

    // Writes the last finished frame as a PNG; false with `error` set when it cannot.
    bool SaveScreenshot(const std::string& file, std::string& error);

private:
    std::unique_ptr<Renderer> renderer_;
};
