#pragma once
// A drawing backend. RenderSystem draws the world through it each frame:
// BeginFrame, SetCamera, opaque meshes, then transparent meshes and quads far
// to near. The overlay calls (DrawQuad2D, DrawText2D, DrawQuadInWorld,
// SetClipRect2D) may come from any system at any time during the frame; they
// are kept in call order and drawn over the world by EndFrame, so the UI
// draws its canvases by calling them in drawing order.
//
// 2D positions are window pixels, origin bottom-left, y up (Input's and
// Camera's screen convention).
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/CameraView.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Quad.h"
#include "platform/render/TextDraw.h"

class Material;
class Mesh;

struct FrameInfo {
    int width = 0;   // window size in pixels (Screen)
    int height = 0;
    Color clearColor = Color::black();
};

// Several parts drawn as one mesh: the mesh holds the parts' meshes one after
// another, each in its own space, and the backend places part k's vertices
// (from firstVertex[k] on) by models[k], exactly as it places a mesh drawn
// alone. At most kMaxParts parts.
struct MeshParts {
    static constexpr int kMaxParts = 24;
    std::vector<int> firstVertex;  // ascending, the first is 0
    std::vector<Matrix4x4> models;
};

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    Matrix4x4 model;  // unused when parts place the vertices
    std::shared_ptr<const Material> material;  // null: plain white, lit
    std::shared_ptr<const MeshParts> parts;    // null: one mesh placed by model
};

// A pixel rectangle that overlay drawing is cut to.
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int quads = 0;
    int uploads = 0;  // meshes and textures sent to the GPU
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void SetCamera(const CameraView& view) = 0;
    virtual void DrawMesh(const MeshDraw& draw, bool transparent) = 0;
    // Quads in the model's local x/y plane (z from each quad), blended.
    virtual void DrawQuads(const Matrix4x4& model, std::span<const Quad> quads) = 0;

    virtual void DrawQuad2D(const Quad& quad) = 0;
    virtual void DrawText2D(const TextDraw& line) = 0;
    // A quad in the world (a world-space canvas), depth-tested against the world.
    virtual void DrawQuadInWorld(const Matrix4x4& model, const Quad& quad) = 0;
    // Later overlay drawing is cut to `rect`; nullopt lifts the cut.
    virtual void SetClipRect2D(std::optional<ClipRect> rect) = 0;

    // Draws the overlay and shows the frame.
    virtual void EndFrame() = 0;
    // The last finished frame's pixels; nothing when this backend has none.
    virtual std::optional<PixelBuffer> Capture() = 0;
    // Counts for the last finished frame.
    const RenderStats& stats() const { return last_; }

protected:
    RenderStats current_;
    RenderStats last_;
};
