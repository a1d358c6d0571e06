#pragma once
// Draws the canvases each frame, after the world: every outermost active
// canvas in drawing order, each one's graphics parent before children. Added
// at start-up when the game has a renderer.
#include "platform/core/EngineSystem.h"

class UiPainter;

class UiSystem : public EngineSystem {
public:
    void Render() override;
    // Draws every canvas through `painter` (what Render does with the renderer).
    static void DrawCanvases(UiPainter& painter);
};
