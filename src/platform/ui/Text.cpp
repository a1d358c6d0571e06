/*
 * Registers plain labels with Label's schema and no further fields.
 */
#include "platform/ui/Text.h"

#include "platform/schema/Schema.h"

void Text::Describe(Schema<Text>& s) { s.Inherit<Label>(); }
