/*
 * Gives the schema an empty description, as the component has nothing to expose.
 */
#include "meshtools/MeshToAssetButton.h"

#include "platform/schema/Schema.h"

void MeshToAssetButton::Describe(Schema<MeshToAssetButton>&) {}
