/*
 * Describes the plain label with nothing beyond Label's own description.
 */
#include "platform/ui/Text.h"

#include "platform/schema/Schema.h"

HAYRIDE_COMPONENT(Text);

void Text::Describe(Schema<Text>& s) { s.Inherit<Label>(); }
