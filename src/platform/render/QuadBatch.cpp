/*
 * Gathers rectangles as transformed vertices on the CPU and sends them to OpenGL in one indexed
 * draw. Add transforms and appends, and Flush uploads and draws whatever has gathered. A change of
 * texture or view, or a full batch, triggers a Flush first, since pending vertices depend on the
 * texture and matrix in force when they were added. Whatever is left at the end waits for the
 * caller's Flush.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/render/Shader.h"

namespace {
const char* kVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Textures hold premultiplied alpha; the tint is premultiplied here.
const char* kFragment = R"(in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    fragColor = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * tint;
}
)";

// Clamping comes first because a value outside 0..1 would not fit a byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t ColourByte(float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); }
}  // namespace

QuadBatch::QuadBatch() : shader_("quad", kVertex, kFragment) {
    std::vector<uint32_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (uint32_t q = 0; q < kMaxQuads; ++q) {
        // Corners run lower-left, upper-left, upper-right, lower-right, as Add writes them, so
        // both triangles share the 0-2 diagonal; quad 1 gets 4, 5, 6, 4, 6, 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // The vertex array records this binding, so it must be made while vao_ is bound; Flush then
    // binds only vao_ to get the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(1024);
}

QuadBatch::~QuadBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void QuadBatch::SetViewProjection(const Matrix4x4& viewProjection) {
    if (viewProjection == viewProjection_) return;
    Flush();
    viewProjection_ = viewProjection;
}

void QuadBatch::Add(const Matrix4x4& model, const Quad& q, GLuint texture, Vector2 uvMin, Vector2 uvMax) {
    // The index buffer covers kMaxQuads quads, 8192 * 4 = 32768 vertices, so a full batch is drawn
    // before another quad joins it.
    if (texture != texture_ || vertices_.size() >= kMaxQuads * 4) {
        Flush();
        texture_ = texture;
    }
    const Vector2 pivot = q.min + Vector2{q.pivot.x * q.size.x, q.pivot.y * q.size.y};
    const float radians = q.rotation * Mathf::Deg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector2 corners[4] = {q.min, {q.min.x, q.min.y + q.size.y}, q.min + q.size, {q.min.x + q.size.x, q.min.y}};
    const Vector2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    const uint8_t r = ColourByte(q.color.r), g = ColourByte(q.color.g), b = ColourByte(q.color.b),
                  a = ColourByte(q.color.a);
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = corners[i] - pivot;
        // Turns the offset from the pivot counter-clockwise before the model applies: at 90
        // degrees c is 0 and s is 1, so (1, 0) becomes (0, 1).
        const Vector3 local{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c, q.z};
        const Vector3 p = model.MultiplyPoint3x4(local);
        vertices_.push_back({p.x, p.y, p.z, uvs[i].x, uvs[i].y, r, g, b, a});
    }
}

int QuadBatch::TakeDrawCalls() { return std::exchange(drawCalls_, 0); }

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    Shader* shader = shader_.Get();
    // Without a shader the quads are dropped, so they do not pile up, and no draw call is counted.
    if (!shader) {
        vertices_.clear();
        return;
    }
    shader->Use();
    shader->Set("uViewProj", viewProjection_);
    shader->Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
    ++drawCalls_;
}
