#pragma once
// Draws a sprite in the world at the object's pose: its pixels divided by
// the sprite's pixels-per-unit give its size, the pivot sits on the object's
// position. A billboard turns to face the camera (for effects). Sprites
// blend, so they are drawn with the transparent things, far to near.
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;

    void Submit(RenderQueue& queue) override;
    static void Describe(Schema<SpriteRenderer>& s);
};
