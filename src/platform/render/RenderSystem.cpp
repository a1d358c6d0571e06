/*
 * Sets up the drawing backend and drives it through a frame. Render opens the frame, gathers
 * drawables into a queue built for the main camera and plays it to the renderer; EndOfFrame closes
 * the frame later, leaving room in between for overlay calls. Screenshots read back through the
 * same renderer, so they fail when it has no picture to give.
 */
#include "platform/render/RenderSystem.h"

#include "platform/host/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/host/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"

void RenderSystem::Install(Engine& engine, const AppOptions& options, Window* window) {
    if (!window) return;
    std::string error;
    // Only a screenshot reads a frame back; without one, frames go straight to the window.
    const auto readBack = options.screenshot.empty() ? GlRenderer::ReadBack::None : GlRenderer::ReadBack::Kept;
    std::unique_ptr<Renderer> renderer = GlRenderer::Create(*window, error, readBack);
    if (!renderer) {
        Log::Error("drawing is off: " + error);
        // A failed backend does not stop the run: the system is still installed, so callers of
        // renderer() have an object to call.
        renderer = std::make_unique<NullRenderer>();
    }
    engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
}

bool RenderSystem::WriteScreenshot(const AppOptions&, const std::string& file) {
    RenderSystem* system = RenderSystem::Get();
    if (!system) return false;
    std::string error;
    if (system->SaveScreenshot(file, error)) return true;
    Log::Error(error);
    return false;
}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderSystem* RenderSystem::Get() { return Engine::Exists() ? Engine::Get().GetSystem<RenderSystem>() : nullptr; }

void RenderSystem::Render() {
    Camera* camera = Camera::main();
    // Begun even without a camera, in black, so the frame that EndOfFrame ends has been started.
    renderer_->BeginFrame({Screen::width(), Screen::height(), camera ? camera->backgroundColor : Color::black()});
    if (!camera) return;
    const CameraView view = CameraView::Of(*camera);
    renderer_->SetCamera(view);
    RenderQueue queue(view);
    const std::vector<Drawable*> drawables = GameObject::FindObjectsOfType<Drawable>();
    if (mergesMeshes_) scenery_.Update(drawables);
    for (size_t i = 0; i < drawables.size(); ++i) {
        // Submit refers to drawables by position in the list that Update received, so the same
        // unchanged list must serve both; a drawable it declines submits itself.
        if (!scenery_.Submit(i, queue)) drawables[i]->Submit(queue);
    }
    queue.DrawTo(*renderer_, mergesMeshes_ ? &runs_ : nullptr);
    runs_.Sweep();
}

void RenderSystem::SetMergesMeshes(bool merges) {
    mergesMeshes_ = merges;
    if (!merges) scenery_.Clear();
}

void RenderSystem::EndOfFrame() { renderer_->EndFrame(); }

bool RenderSystem::SaveScreenshot(const std::string& file, std::string& error) {
    const std::optional<PixelBuffer> image = renderer_->Capture();
    if (!image) {
        error = "no picture of the last frame to write to " + file + " (nothing was drawn)";
        return false;
    }
    return Screenshot::SavePng(*image, file, error);
}
