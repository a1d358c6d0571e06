/*
 * Gives an object a mesh of its own on demand: own_ weakly remembers which mesh counts as its own,
 * so mesh() copies only when sharedMesh is another one.
 */
#include "platform/render/MeshFilter.h"

#include "platform/schema/Schema.h"

void MeshFilter::Describe(Schema<MeshFilter>& s) { s.Field("sharedMesh", &MeshFilter::sharedMesh); }

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh != own_.lock()) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        own_ = sharedMesh;
    }
    return sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    own_ = sharedMesh;
}
