#pragma once
// An on/off switch: a click while interactable flips isOn and runs the calls
// of onValueChanged, which receive the new state when bound without an
// argument. The graphic (a check mark) is shown exactly while isOn.
#include <vector>

#include "platform/object/Ref.h"
#include "platform/ui/BoundCall.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    std::vector<BoundCall> onValueChanged;

    // Sets the state; the calls run only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnEnable() override;
    void LateUpdate() override;
    static void Describe(Schema<Toggle>& s);

private:
    void ShowGraphic();
};
