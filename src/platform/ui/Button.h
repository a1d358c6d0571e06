#pragma once
// A push button: a click on it (press and release over it) while it is
// interactable runs the calls bound to onClick, in order.
#include <vector>

#include "platform/ui/BoundCall.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    std::vector<BoundCall> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
    static void Describe(Schema<Button>& s);
};
