/*
 * Describes the rich-text label with nothing beyond Label's own description.
 */
#include "platform/ui/RichText.h"

#include "platform/schema/Schema.h"

HAYRIDE_COMPONENT(RichText);

void RichText::Describe(Schema<RichText>& s) { s.Inherit<Label>(); }
