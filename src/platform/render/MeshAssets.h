#pragma once
// Meshes a scene can name: built-in shapes ("builtin:cube", "builtin:quad",
// "builtin:cylinder") and OBJ files under the resources folder ("Meshes/Tractor"
// for Meshes/Tractor.obj). Every name loads once; holders share the result.
//
//   cube      1 x 1 x 1, centred, one flat face per side
//   quad      1 x 1 in the x/y plane, facing the camera (-z)
//   cylinder  diameter 1 across x/y, 1 deep along z (a wheel seen from the side)
#include <memory>
#include <string>
#include <string_view>

#include "platform/schema/FieldTraits.h"
#include "platform/mesh/Mesh.h"

class MeshAssets {
public:
    // Null and `error` set when the name is unknown or the file is malformed.
    static std::shared_ptr<Mesh> Load(std::string_view name, std::string& error);
    // The name a loaded mesh goes by, empty for meshes made at run time.
    static std::string NameOf(const Mesh* mesh);

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
};

// A mesh field: a mesh name as above, or null for none.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Load(std::shared_ptr<Mesh>& v, const json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<Mesh>& v, json& out);
    static void Copy(std::shared_ptr<Mesh>& d, const std::shared_ptr<Mesh>& s, const CopyContext&) { d = s; }
};
