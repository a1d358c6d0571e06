#pragma once
// The map's press handler: a press on the map asks the running pan to stop (a
// press with no pan running changes nothing).
#include "platform/object/Component.h"
#include "platform/ui/IPointerDownHandler.h"

class DragBreaker : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData& eventData) override;
    static void Describe(Schema<DragBreaker>& s);
};
