#pragma once
// A press handler: a component that also derives from this receives the event
// of the UI element it sits on, or of an element below it that has no handler
// of its own (the event goes to the nearest object up the hierarchy that
// handles it, and to every such handler there). See EventSystem.
#include "platform/ui/PointerEventData.h"

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    // The pointer left the element.
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
