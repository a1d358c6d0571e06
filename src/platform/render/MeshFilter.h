#pragma once
// Holds the mesh an object shows (its MeshRenderer draws it). sharedMesh may
// sit on many objects; mesh() gives this object a copy of its own to change.
#include <memory>

#include "platform/object/Component.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/MeshAssets.h"

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This object's own mesh: a copy of sharedMesh made at the first call
    // (and again after sharedMesh was replaced), which also becomes sharedMesh.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m);

    static void Describe(Schema<MeshFilter>& s);

private:
    std::weak_ptr<Mesh> own_;
};
