/*
 * Writes the vertices once and then the faces of each sub-mesh in turn, all indexing that one
 * shared vertex list. The two Write overloads differ only in when a usemtl line appears and what
 * it says.
 */
#include "meshtools/ObjWriter.h"

#include <sstream>

#include "platform/mesh/NumberText.h"

void ObjWriter::Write(const Mesh& mesh, std::ostream& out) {
    WriteVertices(mesh, out);
    const bool named = mesh.subMeshCount() > 1;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (named) out << "usemtl submesh" << s << '\n';
        WriteFaces(mesh, s, out);
    }
}

void ObjWriter::Write(const Mesh& mesh, std::ostream& out,
                      const std::vector<std::string>& groupNames) {
    WriteVertices(mesh, out);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const size_t k = static_cast<size_t>(s);
        // With two sub-meshes and the single name Wood, the lines read "usemtl Wood" and "usemtl
        // submesh1".
        out << "usemtl " << (k < groupNames.size() ? groupNames[k] : "submesh" + std::to_string(s))
            << '\n';
        WriteFaces(mesh, s, out);
    }
}

std::string ObjWriter::ToString(const Mesh& mesh) {
    std::ostringstream out;
    Write(mesh, out);
    return out.str();
}

void ObjWriter::WriteVertices(const Mesh& mesh, std::ostream& out) {
    for (const Vector3& v : mesh.vertices()) {
        // Streaming the floats directly would round them to six significant digits by default.
        out << "v " << FormatFloat(v.x) << ' ' << FormatFloat(v.y) << ' ' << FormatFloat(v.z)
            << '\n';
    }
}

void ObjWriter::WriteFaces(const Mesh& mesh, int submesh, std::ostream& out) {
    const auto& indices = mesh.GetTriangles(submesh);
    // The bound drops one or two leftover indices that make no whole triangle. Indices 0, 2, 1
    // come out as "f 1 3 2".
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        out << "f " << indices[t] + 1 << ' ' << indices[t + 1] + 1 << ' ' << indices[t + 2] + 1
            << '\n';
    }
}
