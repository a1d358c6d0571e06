#pragma once
// Content preparation: turns the outline of the nearest polygon collider (on
// this object or an ancestor) into a slab mesh and shows it through this
// object's MeshFilter. Nothing happens on its own; whoever prepares content
// calls Extrude (ExtrudeOnLoad does it when a scene loads).
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/mesh/Mesh.h"

class ExtrudeSprite : public Component {
public:
    Color extrudeColor = Color::white();  // kept for content; the slab takes no colour
    float frontDistance = -0.249f;
    float backDistance = 0.249f;
    std::string meshnMame = "MyMesh";  // kept for content; the mesh stays unnamed

    // The new shared mesh of this object's MeshFilter. Null, with the reason
    // logged and nothing changed, without a polygon collider up the hierarchy
    // or without a MeshFilter here to receive the mesh.
    std::shared_ptr<Mesh> Extrude();

    static void Describe(Schema<ExtrudeSprite>& s);

private:
    // Operations return nothing, so a button or delayed call goes through here.
    void ExtrudeOperation() { Extrude(); }
};
