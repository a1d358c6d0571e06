/*
 * Registers two named writers that put an animated value into an object's UI components; a target
 * without the component is left unchanged.
 */
#include "platform/ui/UiAnimatedProperties.h"

#include "platform/animation/AnimatedProperty.h"
#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

void WriteAlpha(GameObject& target, Vector2 v) {
    // A group takes the fade alone, so its graphics keep their own alpha. Only v.x is used, as the
    // key is a single number.
    if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->alpha = v.x;
        return;
    }
    for (Graphic* g : target.GetComponents<Graphic>()) g->color.a = v.x;
}

void WriteAnchoredPosition(GameObject& target, Vector2 v) {
    if (auto* r = target.GetComponent<RectTransform>()) r->anchoredPosition = v;
}

}  // namespace

void UiAnimatedProperties::Add() {
    AnimatedProperty::Add({"alpha", AnimatedProperty::Keys::Number, WriteAlpha});
    AnimatedProperty::Add({"anchoredPosition", AnimatedProperty::Keys::Pair, WriteAnchoredPosition});
}
