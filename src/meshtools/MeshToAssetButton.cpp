#include "meshtools/MeshToAssetButton.h"

#include "platform/Schema.h"

HAYRIDE_COMPONENT(MeshToAssetButton);

void MeshToAssetButton::Describe(Schema<MeshToAssetButton>&) {}
