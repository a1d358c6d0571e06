/*
 * Gives the marker component an empty schema, so it exposes nothing.
 */
#include "meshtools/MeshToAssetButton.h"

#include "platform/schema/Schema.h"

HAYRIDE_COMPONENT(MeshToAssetButton);

void MeshToAssetButton::Describe(Schema<MeshToAssetButton>&) {}
