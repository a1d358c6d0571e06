/*
 * Passes a press on to the main menu's StopPan, without using the event's data.
 */
#include "menus/DragBreaker.h"

#include "menus/MainMenuController.h"
#include "platform/schema/Schema.h"

void DragBreaker::Describe(Schema<DragBreaker>&) {}

void DragBreaker::OnPointerDown(const PointerEventData&) {
    if (MainMenuController* menu = MainMenuController::Instance.get()) menu->StopPan();
}
