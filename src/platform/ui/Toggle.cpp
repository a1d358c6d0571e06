/*
 * Flips a stored state on click, notifies the bound calls and keeps the check mark in step with
 * it.
 */
#include "platform/ui/Toggle.h"

#include "platform/schema/Schema.h"
#include "platform/ui/Graphic.h"

void Toggle::Describe(Schema<Toggle>& s) {
    s.Inherit<Selectable>();
    s.Field("isOn", &Toggle::isOn);
    s.Field("graphic", &Toggle::graphic);
    s.Field("onValueChanged", &Toggle::onValueChanged);
    s.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    // Stored before the calls run, so a call that sets the same state again returns at once.
    isOn = on;
    ShowGraphic();
    BoundCall::InvokeAll(onValueChanged, isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Catches isOn written directly or through SetIsOnWithoutNotify.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}
