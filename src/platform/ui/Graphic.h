#pragma once
// Base of everything a canvas draws (pictures and labels). A graphic is
// drawn in its RectTransform's rectangle and, with raycastTarget set, catches
// the pointer there, so the topmost such graphic under the pointer decides
// which element a press goes to.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

class Canvas;
class RectTransform;
class UiPainter;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The outermost canvas this graphic is on, or null.
    Canvas* canvas() const;

    // The state tint of a control that uses this graphic (white when none).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // What is drawn: colour × tint, with the alpha of the canvas groups above.
    Color drawColor() const;

    // Whether a pointer at this world point (screen pixels on a screen-space
    // canvas) lands on the graphic, as part of hit test `ask` (RectTransform::NewAsk).
    virtual bool HitTest(Vector3 worldPoint, std::uint64_t ask) const;
    virtual void Draw(UiPainter& painter) const = 0;

    // Graphics always have a layout rectangle: one is added when missing.
    void Awake() override;
    static void Describe(Schema<Graphic>& s);

private:
    Color tint_ = Color::white();
};
