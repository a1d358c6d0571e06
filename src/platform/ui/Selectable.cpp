/*
 * Tracks whether the pointer is over a control and holding it down, and tints the target graphic
 * to match. The pointer handlers only record pressed_ and hovered_; LateUpdate turns them into a
 * colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/schema/Schema.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void Selectable::Describe(Schema<Selectable>& s) {
    s.Field("interactable", &Selectable::interactable);
    s.Field("targetGraphic", &Selectable::targetGraphic);
    s.Field("normalColor", &Selectable::normalColor);
    s.Field("highlightedColor", &Selectable::highlightedColor);
    s.Field("pressedColor", &Selectable::pressedColor);
    s.Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears without asking IsInteractable, so a control switched off during a press does not stay
// pressed.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }

void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }

void Selectable::OnDisable() {
    // Both are cleared so that a control enabled again does not start out pressed or hovered.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.get()) g->SetTint(StateColor());
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    // Needs the pointer over the control as well: dragging off shows the normal colour, and coming
    // back before release shows the pressed one again.
    if (isPressed()) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}
