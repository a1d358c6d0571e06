#pragma once
// Collects quads that share a texture and a view and draws them with one
// call. The caller flushes before it changes anything else (blend, depth,
// clipping); Add flushes by itself when the texture or the view changes.
#include "platform/render/GlApi.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/LazyShader.h"
#include "platform/render/Quad.h"


class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // `texture` is what the quad samples; `uvMin`/`uvMax` override the quad's own.
    void Add(const Matrix4x4& model, const Quad& q, GLuint texture, Vector2 uvMin, Vector2 uvMax);
    void SetViewProjection(const Matrix4x4& viewProjection);
    // Draws what was collected.
    void Flush();
    // Draw calls made since the last time this was asked.
    int TakeDrawCalls();

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };
    static constexpr int kMaxQuads = 8192;

    LazyShader shader_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint texture_ = 0;
    Matrix4x4 viewProjection_;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};
