#pragma once
// Press handlers written in the scene instead of in code: the calls bound to
// pointerDown run when a press goes down on the element, pointerUp when that
// press is released (wherever), pointerClick on a click. The pedals bind
// Gas/ReleaseGas this way, the rotation wheel's halves BeginDrag(true/false).
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/BoundCall.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<BoundCall> pointerDown;
    std::vector<BoundCall> pointerUp;
    std::vector<BoundCall> pointerClick;

    void OnPointerDown(const PointerEventData&) override { BoundCall::InvokeAll(pointerDown); }
    void OnPointerUp(const PointerEventData&) override { BoundCall::InvokeAll(pointerUp); }
    void OnPointerClick(const PointerEventData&) override { BoundCall::InvokeAll(pointerClick); }
    static void Describe(Schema<EventTrigger>& s);
};
