/*
 * Records draw calls as plain entries instead of drawing them. Record sorts each call into a world
 * or an overlay list, and EndFrame joins the two, world first, into the list that calls() returns.
 * That list therefore keeps describing the finished frame while the next one is being recorded.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {
std::string TextureName(const Quad& q) { return q.texture ? q.texture->name() : std::string(); }
}  // namespace

void NullRenderer::BeginFrame(const FrameInfo& frame) {
    frame_ = frame;
    // The overlay list is left alone, so overlay calls made before BeginFrame still count for this
    // frame.
    world_.clear();
}

void NullRenderer::Record(Call call) {
    // Clip changes go with the overlay to keep their place among its quads and texts.
    const bool overlay = call.kind == Kind::Quad2D || call.kind == Kind::Text2D || call.kind == Kind::QuadInWorld ||
                         call.kind == Kind::Clip;
    (overlay ? overlay_ : world_).push_back(std::move(call));
}

void NullRenderer::DrawMesh(const MeshDraw& draw, bool transparent) {
    ++current_.meshes;
    ++current_.drawCalls;
    const int parts = draw.parts ? static_cast<int>(draw.parts->models.size()) : 1;
    Record({Kind::Mesh, draw.material ? draw.material->name() : std::string(), transparent, parts});
}

// The span must not be empty, as front() is read and the means divide by its size; DrawQuads
// returns early for that reason.
NullRenderer::Call NullRenderer::QuadsCall(Kind kind, const Matrix4x4& model, std::span<const Quad> quads) {
    Call call{kind, TextureName(quads.front()), true, static_cast<int>(quads.size())};
    const float n = static_cast<float>(quads.size());
    // A Call starts with alpha 1, so it is zeroed before summing: alphas 1 and 0.5 give 0.5 + 0.25
    // = 0.75.
    call.alpha = 0;
    for (const Quad& q : quads) {
        const Vector2 mid = q.min + q.size * 0.5f;
        call.centre += model.MultiplyPoint3x4({mid.x, mid.y, q.z}) / n;
        call.alpha += q.color.a / n;
    }
    return call;
}

void NullRenderer::DrawQuads(const Matrix4x4& model, std::span<const Quad> quads) {
    if (quads.empty()) return;
    current_.quads += static_cast<int>(quads.size());
    Record(QuadsCall(Kind::Quads, model, quads));
}

void NullRenderer::DrawQuad2D(const Quad& quad) {
    ++current_.quads;
    Record(QuadsCall(Kind::Quad2D, Matrix4x4::identity(), std::span<const Quad>(&quad, 1)));
}

void NullRenderer::DrawText2D(const TextDraw& line) { Record({Kind::Text2D, line.text, true, 1}); }

void NullRenderer::DrawQuadInWorld(const Matrix4x4& model, const Quad& quad) {
    ++current_.quads;
    Record(QuadsCall(Kind::QuadInWorld, model, std::span<const Quad>(&quad, 1)));
}

void NullRenderer::SetClipRect2D(std::optional<ClipRect> rect) {
    Record({Kind::Clip, rect ? "on" : "off", false, 0});
}

void NullRenderer::EndFrame() {
    last_calls_ = std::move(world_);
    last_calls_.insert(last_calls_.end(), overlay_.begin(), overlay_.end());
    world_.clear();
    overlay_.clear();
    last_ = current_;
    current_ = {};
}
