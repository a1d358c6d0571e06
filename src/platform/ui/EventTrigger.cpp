/*
 * Registers the three lists of bound calls with the schema under their field names.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/schema/Schema.h"

void EventTrigger::Describe(Schema<EventTrigger>& s) {
    s.Field("pointerDown", &EventTrigger::pointerDown);
    s.Field("pointerUp", &EventTrigger::pointerUp);
    s.Field("pointerClick", &EventTrigger::pointerClick);
}
