/*
 * Gives a graphic its final colour, its hit test and its layout rectangle, which is added on
 * waking when the object has none.
 */
#include "platform/ui/Graphic.h"

#include "platform/schema/Schema.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void Graphic::Describe(Schema<Graphic>& s) {
    s.Field("color", &Graphic::color);
    s.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

Color Graphic::drawColor() const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    // Alphas multiply: colour 0.8, tint 0.5 and group 0.5 draw at 0.2.
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

// Without a rectangle nothing is hit.
bool Graphic::HitTest(Vector3 worldPoint, std::uint64_t ask) const {
    const RectTransform* r = rectTransform();
    return r && r->ContainsWorldPoint(worldPoint, ask);
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}
