#pragma once
// A marker content tools may look for beside a MeshCombiner; it has no
// fields and does nothing by itself.
#include "platform/object/Component.h"

class MeshToAssetButton : public Component {
public:
    static void Describe(Schema<MeshToAssetButton>& s);
};
