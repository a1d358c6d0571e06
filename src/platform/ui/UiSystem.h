#pragma once
// Draws the canvases each frame, after the world: every outermost active
// canvas in drawing order, each one's graphics parent before children. Added
// at start-up when the game has a renderer.
#include "platform/core/EngineSystem.h"

class Engine;
class UiPainter;
class Window;
struct AppOptions;

class UiSystem : public EngineSystem {
public:
    // Start-up: adds the UI system (after the render system, so canvases draw over the world).
    static void Install(Engine& engine, const AppOptions& options, Window* window);

    void Render() override;
    // Draws every canvas through `painter` (what Render does with the renderer).
    static void DrawCanvases(UiPainter& painter);
};
