/*
 * Runs the calls bound to a button when clicked, passing no value of its own.
 */
#include "platform/ui/Button.h"

#include "platform/schema/Schema.h"

void Button::Describe(Schema<Button>& s) {
    s.Inherit<Selectable>();
    s.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) BoundCall::InvokeAll(onClick);
}
