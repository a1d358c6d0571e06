/*
 * Draws a frame with OpenGL: meshes and world quads as they are handed in, then a queued overlay
 * of 2D quads, text, world-placed quads and clip changes in the order they came. BeginFrame picks
 * the surface and resets GL state, SetCamera supplies the view, and EndFrame draws the overlay,
 * shows the picture and publishes the frame's counts. SetPass owns the blend and depth state and
 * flushes waiting quads before changing it. All GL objects live in Gpu, which is dropped when the
 * window closes; after that the drawing calls do nothing visible.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/GlApi.h"

#include <span>
#include <stdexcept>

#include "platform/mesh/Mesh.h"
#include "platform/host/Window.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Material.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/LazyShader.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace {
// A mesh drawn alone is part 0; merged scenery places each part by its own
// matrices, so a part lands on the very pixels (and depths) it would alone.
const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aPart;
uniform mat4 uModel[24];
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix[24];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
    int part = int(aPart);
    vec4 world = uModel[part] * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix[part] * aNormal;
    vUV = aUV;
    gl_Position = uViewProj * world;
}
)";

// Lit from the upper left, from the camera's side; a surface seen from behind
// is lit as its front, so open shapes (quads, single caps) never go black.
const char* kMeshFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uLit;
uniform int uBlend;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uTextured == 1) {
        vec4 t = texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
        if (t.a > 0.0) t.rgb /= t.a;
        c *= t;
    }
    float len = length(vNormal);
    if (uLit == 1 && len > 1e-4) {
        vec3 n = vNormal / len;
        if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
        c.rgb *= 0.55 + 0.45 * max(dot(n, -uLightDir), 0.0);
    }
    fragColor = uBlend == 1 ? vec4(c.rgb * c.a, c.a) : vec4(c.rgb, 1.0);
}
)";

// The shader text spells out 24 by hand, so changing kMaxParts stops the build here until the
// uniform arrays are changed too.
static_assert(MeshParts::kMaxParts == 24, "the mesh shader's arrays hold kMaxParts matrices");
// The direction the light travels: right, down and forward. The shader negates it; a surface
// squarely facing the light gets 0.55 + 0.45 = 1, one turned away gets 0.55. It must have unit
// length for that.
const Vector3 kLightDirection = Vector3{0.35f, -0.55f, 0.75f}.normalized();
constexpr int kSweepEveryFrames = 120;
}  // namespace

// Everything that owns GL objects sits together, so one reset releases it all while the context
// still exists.
struct GlRenderer::Gpu {
    LazyShader meshShader{"mesh", kMeshVertex, kMeshFragment};
    GpuMeshes meshes;
    GpuTextures textures;
    QuadBatch batch;
    FrameTarget target;
};

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string& error, ReadBack readBack) {
    // The assignment also clears any old text, so error is empty unless something below fails.
    if (error = GlApi::MissingVersion(); !error.empty()) return nullptr;
    try {
        return std::unique_ptr<GlRenderer>(new GlRenderer(window, readBack));
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
}

GlRenderer::GlRenderer(Window& window, ReadBack readBack) : window_(window), readBack_(readBack) {
    gpu_ = std::make_unique<Gpu>();
    // GL objects have to go before the window takes its context away. The callback holds this,
    // which is why the destructor removes it.
    closeListener_ = window_.AddCloseListener([this] { ReleaseGpu(); });
}

GlRenderer::~GlRenderer() {
    if (!gpu_) return;  // the window went first and took the GL objects with it
    window_.RemoveCloseListener(closeListener_);
    ReleaseGpu();
}

void GlRenderer::ReleaseGpu() { gpu_.reset(); }

void GlRenderer::BeginFrame(const FrameInfo& frame) {
    frame_ = frame;
    current_ = {};
    // Without the copy to the window and the swap that shows it, the software GL
    // frees what a frame used only once that frame is finished: waiting for the
    // last one here keeps an offscreen run's memory flat.
    if (gpu_ && window_.offscreen()) glFinish();
    // When false, because the window has closed or has no area, meshes and quads are ignored until
    // the next BeginFrame.
    inFrame_ = gpu_ && BindSurface();
    if (!inFrame_) return;
    // Pictures hidden last frame may show soon: better now, while still hidden, than when they appear.
    PrepareHidden();
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    // The scissor test and the depth mask also limit glClear. The blended and overlay passes leave
    // depth writes off, so without these resets the last frame's depth would remain.
    glDisable(GL_SCISSOR_TEST);
    // Surfaces are drawn from both sides; the mesh shader turns the normal towards the camera to
    // match.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const Color c = frame.clearColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // No real pass equals None, so the first SetPass of the frame sets all its state instead of
    // returning early.
    pass_ = Pass::None;
}

bool GlRenderer::BindSurface() {
    // With Kept, drawing goes to the off-screen target, which can be read later; otherwise it goes
    // straight to framebuffer 0, the window.
    if (readBack_ == ReadBack::Kept) {
        if (!gpu_->target.Bind(window_.drawableWidth(), window_.drawableHeight())) return false;
        surfaceWidth_ = gpu_->target.width();
        surfaceHeight_ = gpu_->target.height();
        return true;
    }
    surfaceWidth_ = window_.drawableWidth();
    surfaceHeight_ = window_.drawableHeight();
    if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlRenderer::SetCamera(const CameraView& view) {
    view_ = view;
    // The view uniforms are sent again with the next mesh, since they stay in the shader program
    // between draws.
    meshViewSet_ = false;
    if (gpu_) gpu_->batch.SetViewProjection(view.viewProjection);
}

void GlRenderer::SetPass(Pass pass) {
    if (pass == pass_) return;
    // Waiting quads belong to the old pass and must be drawn before its state is replaced.
    gpu_->batch.Flush();
    pass_ = pass;
    const bool blend = pass != Pass::Opaque;
    if (blend) {
        glEnable(GL_BLEND);
        // Blending expects colour already multiplied by alpha, which the mesh shader does when
        // uBlend is 1.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // 2D overlays ignore depth, while overlay quads placed in the world are still hidden by nearer
    // meshes.
    if (pass == Pass::Overlay2D) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a surface drawn again at exactly the same depth pass.
        glDepthFunc(GL_LEQUAL);
    }
    // Only opaque drawing writes depth. Blended surfaces are tested against it but do not hide
    // what is drawn after them.
    glDepthMask(pass == Pass::Opaque ? GL_TRUE : GL_FALSE);
}

void GlRenderer::DrawMesh(const MeshDraw& draw, bool transparent) {
    if (!inFrame_) return;
    SetPass(transparent ? Pass::Blended : Pass::Opaque);
    // Quads waiting in the batch were handed in before this mesh.
    gpu_->batch.Flush();
    bool uploaded = false;
    const GpuMeshes::Buffers* b = gpu_->meshes.Get(draw.mesh, draw.parts.get(), uploaded);
    current_.uploads += uploaded;
    // A mesh without buffers or a sub-mesh index out of range draws nothing, though an upload made
    // on the way is still counted.
    if (!b || draw.subMesh < 0 || draw.subMesh >= static_cast<int>(b->subMeshes.size())) return;
    const auto [offset, count] = b->subMeshes[static_cast<size_t>(draw.subMesh)];
    if (count == 0) return;
    const Material* m = draw.material.get();
    Shader* shader = gpu_->meshShader.Get();
    if (!shader) return;
    Shader& s = *shader;
    s.Use();
    if (!meshViewSet_) {
        // The same for every mesh of the frame.
        s.Set("uViewProj", view_.viewProjection);
        s.Set("uCameraPos", view_.position);
        s.Set("uLightDir", kLightDirection);
        s.Set("uTex", 0);
        meshViewSet_ = true;
    }
    // Merged scenery passes one matrix per part; a single mesh passes a span of one, read by the
    // shader as part 0. The normal matrices come from the same span, so their indices match.
    const std::span<const Matrix4x4> models = draw.parts ? std::span(draw.parts->models) : std::span(&draw.model, 1);
    s.Set("uModel", models);
    s.SetNormalMatrices("uNormalMatrix", models);
    // A draw without a material is white, lit and untextured.
    s.Set("uColor", m ? m->color() : Color::white());
    s.Set("uLit", !m || m->lit ? 1 : 0);
    s.Set("uBlend", transparent ? 1 : 0);
    const bool textured = m && m->texture();
    s.Set("uTextured", textured ? 1 : 0);
    if (textured) {
        const GLuint id = gpu_->textures.Get(m->texture(), uploaded);
        current_.uploads += uploaded;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, id);
    }
    glBindVertexArray(b->vao);
    // The offset is not a real pointer: with an index buffer bound through the vertex array, GL
    // reads it as a byte position in that buffer.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    ++current_.drawCalls;
    ++current_.meshes;
}

void GlRenderer::AddQuad(const Matrix4x4& model, const Quad& q) {
    bool uploaded = false;
    GlyphAtlas& atlas = FontLibrary::Get().atlas();
    // An untextured quad samples the white texel of atlas page 0, so it shows its plain colour and
    // uses the same texture as text on that page.
    const bool plain = !q.texture;
    const GLuint id = gpu_->textures.Get(plain ? atlas.Page(0) : q.texture, uploaded);
    current_.uploads += uploaded;
    const Vector2 white = atlas.WhiteUv();
    if (plain) gpu_->batch.Add(model, q, id, white, white);
    else gpu_->batch.Add(model, q, id, q.uvMin, q.uvMax);
    ++current_.quads;
}

void GlRenderer::DrawQuads(const Matrix4x4& model, std::span<const Quad> quads) {
    if (!inFrame_ || quads.empty()) return;
    SetPass(Pass::Blended);
    // The overlay may have left the batch on its 2D projection, so the camera's is set again here.
    gpu_->batch.SetViewProjection(view_.viewProjection);
    for (const Quad& q : quads) AddQuad(model, q);
}

// Only queued: the overlay is drawn in EndFrame, after the meshes and world quads, however early
// this is called.
void GlRenderer::DrawQuad2D(const Quad& quad) { overlay_.push_back({false, false, {}, quad, std::nullopt}); }

void GlRenderer::DrawText2D(const TextDraw& line) {
    // Glyphs enter the atlas now, while their quads wait until EndFrame, so the atlas must not be
    // trimmed in between.
    std::vector<Quad> glyphs;
    FontLibrary::Get().AppendQuads(line, glyphs);
    for (Quad& g : glyphs) overlay_.push_back({false, false, {}, std::move(g), std::nullopt});
}

void GlRenderer::DrawQuadInWorld(const Matrix4x4& model, const Quad& quad) {
    overlay_.push_back({true, false, model, quad, std::nullopt});
}

// Kept in the same list as the quads, so a clip applies to exactly those queued after it; an empty
// rect ends clipping.
void GlRenderer::SetClipRect2D(std::optional<ClipRect> rect) { overlay_.push_back({false, true, {}, {}, rect}); }

void GlRenderer::ApplyClip(const std::optional<ClipRect>& clip) {
    // The scissor affects draws when they are issued, so quads queued under the old clip go out
    // first.
    gpu_->batch.Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Clip rectangles are in window pixels; the drawn picture may be denser.
    const float sx = frame_.width > 0 ? static_cast<float>(surfaceWidth_) / frame_.width : 1;
    const float sy = frame_.height > 0 ? static_cast<float>(surfaceHeight_) / frame_.height : 1;
    glEnable(GL_SCISSOR_TEST);
    // On a surface 2560 wide for a frame 1280 wide, sx is 2 and a clip at x 100 starts at 200.
    // Negative sizes become 0 because glScissor rejects them.
    glScissor(static_cast<GLint>(clip->x * sx), static_cast<GLint>(clip->y * sy),
              static_cast<GLsizei>(std::max(clip->width * sx, 0.f)), static_cast<GLsizei>(std::max(clip->height * sy, 0.f)));
}

size_t GlRenderer::FirstShownOverlay() const {
    // A plain quad of full alpha replaces what is under it (blending keeps none
    // of the destination), so one that covers the screen unclipped hides
    // everything handed in before it.
    size_t first = 0;
    bool clipped = false;
    for (size_t i = 0; i < overlay_.size(); ++i) {
        const Overlay& o = overlay_[i];
        if (o.isClip) {
            // Tracks the clip as it would stand while drawing, as a clipped quad may not cover the
            // whole screen.
            clipped = o.clip.has_value();
            continue;
        }
        const Quad& q = o.quad;
        // Rotation must be 0 because the bounds test uses the unrotated corner and size. Textured
        // quads do not count, since their texels may be transparent.
        const bool covers = !o.inWorld && !clipped && !q.texture && q.color.a >= 1.f && q.rotation == 0.f &&
                            q.min.x <= 0 && q.min.y <= 0 && q.min.x + q.size.x >= static_cast<float>(frame_.width) &&
                            q.min.y + q.size.y >= static_cast<float>(frame_.height);
        // The last covering quad wins. It is found only with no clip in force, so skipping the
        // clip entries before it leaves the scissor state right. Without one the result is 0 and
        // everything is drawn.
        if (covers) first = i;
    }
    return first;
}

void GlRenderer::PrepareHidden() {
    for (const auto& weak : hidden_) {
        // Held weakly, so a texture dropped since the last frame is skipped rather than kept alive
        // for an upload.
        if (auto texture = weak.lock()) {
            bool uploaded = false;
            gpu_->textures.Get(texture, uploaded);
            current_.uploads += uploaded;
        }
    }
    hidden_.clear();
}

void GlRenderer::DrawOverlay() {
    // Overlay coordinates are in frame units with the origin at the bottom left, whatever the
    // density of the surface.
    const Matrix4x4 screen = Matrix4x4::Ortho(0, static_cast<float>(frame_.width), 0, static_cast<float>(frame_.height), -1, 1);
    const size_t first = FirstShownOverlay();
    for (size_t i = 0; i < first; ++i) {
        const auto& texture = overlay_[i].quad.texture;
        // Covered pictures are not drawn this frame, but those not yet on the GPU are noted for
        // PrepareHidden to upload at the next BeginFrame.
        if (texture && !gpu_->textures.Has(*texture)) hidden_.push_back(texture);
    }
    for (const Overlay& o : std::span(overlay_).subspan(first)) {
        if (o.isClip) {
            ApplyClip(o.clip);
            continue;
        }
        // World and 2D entries may alternate; each change of pass flushes, which keeps them in the
        // order they were queued.
        SetPass(o.inWorld ? Pass::OverlayWorld : Pass::Overlay2D);
        gpu_->batch.SetViewProjection(o.inWorld ? view_.viewProjection : screen);
        AddQuad(o.inWorld ? o.model : Matrix4x4::identity(), o.quad);
    }
    gpu_->batch.Flush();
    // A clip may still be in force after the last entry, and the scissor would also cut the blit
    // to the window.
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::EndFrame() {
    if (inFrame_) {
        gpu_->batch.Flush();
        DrawOverlay();
        // Taken after DrawOverlay has flushed, so the count covers every batch of the frame;
        // meshes were counted as they were drawn.
        current_.drawCalls += gpu_->batch.TakeDrawCalls();
        // Captures read the target; an offscreen window shows nobody its own copy.
        if (readBack_ == ReadBack::Kept && !window_.offscreen()) {
            gpu_->target.BlitToWindow(window_.drawableWidth(), window_.drawableHeight());
        }
        // Counts drawn frames only, so GPU meshes and textures are swept on every 120th of them.
        if (++frames_ % kSweepEveryFrames == 0) {
            gpu_->meshes.Sweep();
            gpu_->textures.Sweep();
        }
    }
    // Overlay calls queue even when no frame could begin, so the list is emptied in either case
    // and does not grow.
    overlay_.clear();
    inFrame_ = false;
    last_ = current_;
    current_ = {};
    // Comes after the overlay is cleared, as its quads hold atlas coordinates that a restart would
    // make wrong.
    FontLibrary::Get().TrimBetweenFrames();
}

// Gives nothing before the first frame has sized the target, after the window has closed, or when
// the renderer was created without read-back.
std::optional<PixelBuffer> GlRenderer::Capture() {
    // Straight to the window, a finished frame is gone with the swap that shows it.
    if (readBack_ == ReadBack::None || !gpu_ || gpu_->target.width() == 0) return std::nullopt;
    return gpu_->target.Read();
}
