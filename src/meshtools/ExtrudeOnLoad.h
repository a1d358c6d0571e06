#pragma once
// Lets a scene or prefab build its track, ground and piece meshes from their
// 2D collider outlines as it loads: when this wakes, every ExtrudeSprite on
// its object and below it runs Extrude, inactive ones too, so a piece shown
// later already has its mesh. Put one on a root to cover a whole track, or
// beside a single ExtrudeSprite.
#include "platform/object/Component.h"

class ExtrudeOnLoad : public Component {
public:
    void Awake() override;

    static void Describe(Schema<ExtrudeOnLoad>& s);
};
