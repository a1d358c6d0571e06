/*
 * Registers rich-text labels with Label's schema and no further fields.
 */
#include "platform/ui/RichText.h"

#include "platform/schema/Schema.h"

void RichText::Describe(Schema<RichText>& s) { s.Inherit<Label>(); }
