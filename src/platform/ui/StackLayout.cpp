/*
 * Walks the children in order with a running offset, pinning each to the leading edge, and can
 * then size its own rectangle to the total. It runs again every LateUpdate, so changed sizes or
 * children are picked up.
 */
#include "platform/ui/StackLayout.h"

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RectTransform.h"

void StackLayout::Describe(Schema<StackLayout>& s) {
    s.Field("horizontal", &StackLayout::horizontal);
    s.Field("spacing", &StackLayout::spacing);
    s.Field("padding", &StackLayout::padding);
    s.Field("fitToContent", &StackLayout::fitToContent);
}

void StackLayout::LateUpdate() { Arrange(); }

void StackLayout::Arrange() {
    Transform* t = transform();
    float offset = padding;
    bool first = true;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Skipped children take no space and no spacing.
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (!first) offset += spacing;
        first = false;
        const Vector2 size = rect->rect().size();
        if (horizontal) {
            rect->anchorMin = rect->anchorMax = {0, 0.5f};
            rect->pivot = {0, 0.5f};
            rect->anchoredPosition = {offset, 0};
            offset += size.x;
        } else {
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            rect->pivot = {0.5f, 1};
            rect->anchoredPosition = {0, -offset};
            offset += size.y;
        }
    }
    // For a column with padding 10, spacing 5 and heights 20 and 30, children sit at y -10 and
    // -35, and the length becomes 65 + 10 = 75.
    if (!fitToContent) return;
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    offset += padding;
    if (horizontal) {
        own->sizeDelta.x = offset;
    } else {
        own->sizeDelta.y = offset;
    }
}
