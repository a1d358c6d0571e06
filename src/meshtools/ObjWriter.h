#pragma once
// Writes a mesh as Wavefront OBJ: "v x y z" lines in vertex order, then one
// "f a b c" line (1-based) per triangle in index order. A mesh of several
// sub-meshes puts "usemtl submeshK" before sub-mesh K's faces, which is how
// ObjReader tells them apart again. Numbers are the shortest text that
// reads back as the same float.
#include <ostream>
#include <string>
#include <vector>

#include "platform/mesh/Mesh.h"

class ObjWriter {
public:
    static void Write(const Mesh& mesh, std::ostream& out);
    static std::string ToString(const Mesh& mesh);
    // As Write, but every sub-mesh K (even a single one) gets "usemtl
    // groupNames[K]"; "submeshK" stands in for a name that is missing.
    static void Write(const Mesh& mesh, std::ostream& out,
                      const std::vector<std::string>& groupNames);

private:
    static void WriteVertices(const Mesh& mesh, std::ostream& out);
    static void WriteFaces(const Mesh& mesh, int submesh, std::ostream& out);
};
