/*
 * Wraps the renderer in a painter each frame and passes every root canvas's graphics through it.
 */
#include "platform/ui/UiSystem.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RendererPainter.h"

void UiSystem::Install(Engine& engine, const AppOptions&, Window*) { engine.AddSystem(std::make_unique<UiSystem>()); }

void UiSystem::Render() {
    RenderSystem* render = RenderSystem::Get();
    // Without a render system there is nothing to draw on, so the frame is skipped.
    if (!render) return;
    RendererPainter painter(render->renderer());
    DrawCanvases(painter);
}

void UiSystem::DrawCanvases(UiPainter& painter) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        // Must precede the graphics, which the painter assigns to the canvas begun last.
        painter.BeginCanvas(*canvas);
        for (Graphic* g : canvas->GraphicsInOrder()) g->Draw(painter);
    }
}
