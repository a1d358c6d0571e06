#pragma once
// Reads Wavefront OBJ, the format of the content tools and of mesh files that
// scenes name: "v" lines and "f" lines
// (polygons are fanned into triangles; "i/t/n" references use only the
// vertex index; negative indices count back from the last vertex). Faces
// before any "usemtl" belong to sub-mesh 0; each later "usemtl" starts the
// next sub-mesh (a first "usemtl" before any face just names sub-mesh 0).
// Normals, texture coordinates and other statements are skipped; the mesh's
// bounds are computed, its normals left for the caller to recalculate.
// On failure the result is null and `error` reads "FILE:LINE: what".
#include <memory>
#include <string>

#include "platform/mesh/Mesh.h"

class ObjReader {
public:
    static std::shared_ptr<Mesh> ReadFile(const std::string& path, std::string& error);
    // `file` only names the source in messages.
    static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& file,
                                       std::string& error);
};
