/*
 * Walks the children once with a running x, writing anchors, pivot and position into each active
 * child that has a RectTransform.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RectTransform.h"

void HorizontalLayoutGroup::Describe(Schema<HorizontalLayoutGroup>& s) {
    s.Field("spacing", &HorizontalLayoutGroup::spacing);
    s.Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft);
    s.Operation("Arrange", &HorizontalLayoutGroup::Arrange);
}

void HorizontalLayoutGroup::Arrange() {
    Transform* row = transform();
    float x = paddingLeft;
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i)->gameObject();
        RectTransform* r = child->GetComponent<RectTransform>();
        if (!r || !child->activeSelf()) continue;
        // Equal anchors make sizeDelta.x the full width, which the step below relies on.
        r->anchorMin = r->anchorMax = {0, 0.5f};
        r->pivot = {0, 0.5f};
        r->anchoredPosition = {x, 0};
        // Padding 10, spacing 5, widths 50 and 30: children start at 10 and 65.
        x += r->sizeDelta.x + spacing;
    }
}
