#include "meshtools/ObjWriter.h"

#include <sstream>

#include "meshtools/NumberText.h"

void ObjWriter::Write(const Mesh& mesh, std::ostream& out) {
    for (const Vector3& v : mesh.vertices()) {
        out << "v " << FormatFloat(v.x) << ' ' << FormatFloat(v.y) << ' ' << FormatFloat(v.z)
            << '\n';
    }
    const bool named = mesh.subMeshCount() > 1;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (named) out << "usemtl submesh" << s << '\n';
        const auto& indices = mesh.GetTriangles(s);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            out << "f " << indices[t] + 1 << ' ' << indices[t + 1] + 1 << ' ' << indices[t + 2] + 1
                << '\n';
        }
    }
}

std::string ObjWriter::ToString(const Mesh& mesh) {
    std::ostringstream out;
    Write(mesh, out);
    return out.str();
}
