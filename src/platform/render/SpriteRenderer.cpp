/*
 * Turns a sprite into one quad, sized in local units, and queues it for far-to-near drawing;
 * without a sprite or texture nothing is queued.
 */
#include "platform/render/SpriteRenderer.h"

#include <utility>

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/RenderQueue.h"

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
    s.Field("sprite", &SpriteRenderer::sprite);
    s.Field("color", &SpriteRenderer::color);
    s.Field("flipX", &SpriteRenderer::flipX);
    s.Field("flipY", &SpriteRenderer::flipY);
    s.Field("billboard", &SpriteRenderer::billboard);
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    if (!sprite || !sprite->texture()) return;
    Quad q;
    q.size = sprite->size() / sprite->pixelsPerUnit();
    // Puts the pivot at the local origin: 200 pixels at 100 per unit make 2 units, and pivot 0.5
    // starts the quad at -1.
    q.min = {-sprite->pivot().x * q.size.x, -sprite->pivot().y * q.size.y};
    q.texture = sprite->texture();
    q.color = color;
    q.uvMin = sprite->uvMin();
    q.uvMax = sprite->uvMax();
    if (flipX) std::swap(q.uvMin.x, q.uvMax.x);
    if (flipY) std::swap(q.uvMin.y, q.uvMax.y);
    const Transform* t = transform();
    // A billboard takes the view's rotation in place of its own, keeping position and scale.
    const Matrix4x4 model = billboard ? Matrix4x4::TRS(t->position(), queue.view().rotation, t->lossyScale())
                                      : t->localToWorldMatrix();
    queue.AddQuads(model, std::span<const Quad>(&q, 1), t->position());
}
