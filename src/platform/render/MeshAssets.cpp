/*
 * Builds the cube, quad and cylinder in code, reads other meshes from OBJ files, and remembers by
 * name what it has loaded. Load looks in the cache first, then goes to Builtin or FromFile, and
 * records a success in both the cache and the table NameOf reads. The field traits use Load and
 * NameOf to turn a mesh into its name in JSON and back. Cube, Quad and Cylinder called directly
 * make a new, unnamed mesh each time.
 */
#include "platform/render/MeshAssets.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/math/Mathf.h"
#include "platform/mesh/ObjReader.h"
#include "platform/scene/Resources.h"
#include "platform/render/ResourceField.h"
#include "platform/render/ResourceKey.h"

namespace {
constexpr std::string_view kBuiltin = "builtin:";

// Built-in shapes by name, files by where they were found.
std::map<std::string, std::shared_ptr<Mesh>>& MeshCache() {
    // Allocated and never deleted, so the cache stays usable while other static objects are being
    // destroyed.
    static auto* cache = new std::map<std::string, std::shared_ptr<Mesh>>();
    return *cache;
}

// Loaded meshes stay in the cache for good, so their addresses stay theirs.
std::map<const Mesh*, std::string>& Names() {
    static auto* names = new std::map<const Mesh*, std::string>();
    return *names;
}

// substr clamps to the length, so a name shorter than the prefix simply compares unequal.
bool IsBuiltin(std::string_view name) { return name.substr(0, kBuiltin.size()) == kBuiltin; }

struct MeshData {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // A flat rectangle facing `n`; `u` and `v` span it as seen from the side
    // it faces, so (lower-left, upper-left, upper-right) winds clockwise there.
    void AddFace(Vector3 centre, Vector3 n, Vector3 u, Vector3 v) {
        // Each face adds its own four vertices and shares none, which keeps normals flat and edges
        // hard; a cube therefore has 24 vertices.
        const int base = static_cast<int>(vertices.size());
        const Vector3 corners[4] = {centre - u * 0.5f - v * 0.5f, centre - u * 0.5f + v * 0.5f,
                                    centre + u * 0.5f + v * 0.5f, centre + u * 0.5f - v * 0.5f};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(corners[i]);
            normals.push_back(n);
            uv.push_back(uvs[i]);
        }
        // Two triangles along the lower-left to upper-right diagonal, both clockwise from the
        // front. The second face of a shape has base 4 and gets 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
    }

    // Moves the arrays out, so a MeshData can be built only once.
    std::shared_ptr<Mesh> Build() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles), 0);
        mesh->RecalculateBounds();
        return mesh;
    }
};

std::shared_ptr<Mesh> Builtin(std::string_view shape) {
    if (shape == "cube") return MeshAssets::Cube();
    if (shape == "quad") return MeshAssets::Quad();
    if (shape == "cylinder") return MeshAssets::Cylinder();
    return nullptr;
}

std::shared_ptr<Mesh> FromFile(std::string_view name, std::string& error) {
    auto file = Resources::Find(name, {".obj"});
    if (!file) {
        error = "no mesh '" + std::string(name) + "' (neither builtin:cube/quad/cylinder nor " + std::string(name) +
                ".obj under resources)";
        return nullptr;
    }
    auto mesh = ObjReader::ReadFile(file->string(), error);
    if (mesh) mesh->RecalculateNormals();
    return mesh;
}
}  // namespace

std::shared_ptr<Mesh> MeshAssets::Cube() {
    MeshData d;
    const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // On each side u and v must satisfy n = v x u, or the winding flips and the face points
    // inward. That is why u is -x on the +z side but x on the -z side.
    d.AddFace(-z * 0.5f, -z, x, y);
    d.AddFace(z * 0.5f, z, -x, y);
    d.AddFace(x * 0.5f, x, z, y);
    d.AddFace(-x * 0.5f, -x, -z, y);
    d.AddFace(y * 0.5f, y, x, z);
    d.AddFace(-y * 0.5f, -y, x, -z);
    return d.Build();
}

std::shared_ptr<Mesh> MeshAssets::Quad() {
    MeshData d;
    d.AddFace({}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return d.Build();
}

std::shared_ptr<Mesh> MeshAssets::Cylinder(int segments) {
    MeshData d;
    // Fewer than three segments would enclose no area.
    segments = std::max(segments, 3);
    const float step = 2 * Mathf::PI / static_cast<float>(segments);
    auto rim = [&](int i) { return Vector3{0.5f * std::cos(i * step), 0.5f * std::sin(i * step), 0}; };
    for (int i = 0; i < segments; ++i) {
        // With v = b - a centred on the chord's midpoint, the face's long edges land exactly on
        // the two rim points, so neighbouring faces meet.
        const Vector3 a = rim(i), b = rim(i + 1);
        const Vector3 mid = (a + b) * 0.5f;
        // The side strip: one flat-shaded face per segment.
        d.AddFace(mid, mid.normalized(), Vector3{0, 0, 1}, b - a);
    }
    // The caps get their own rim vertices because their normals run along z, unlike those of the
    // sides. With 24 segments, the sides take 96 vertices and the caps 25 each, 146 in all.
    for (float side : {-0.5f, 0.5f}) {
        const int centre = static_cast<int>(d.vertices.size());
        const Vector3 n{0, 0, side < 0 ? -1.f : 1.f};
        d.vertices.push_back({0, 0, side});
        d.normals.push_back(n);
        d.uv.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vector3 p = rim(i);
            d.vertices.push_back({p.x, p.y, side});
            d.normals.push_back(n);
            // Rim coordinates run from -0.5 to 0.5, so adding 0.5 maps the disc into the 0 to 1
            // texture square.
            d.uv.push_back({p.x + 0.5f, p.y + 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan: with 24 segments, the last triangle joins rim vertex 23
            // to rim vertex 0.
            const int a = centre + 1 + i, b = centre + 1 + (i + 1) % segments;
            // Counter-clockwise rim order seen from -z: (centre, b, a) is clockwise from the front.
            if (side < 0) d.triangles.insert(d.triangles.end(), {centre, b, a});
            else d.triangles.insert(d.triangles.end(), {centre, a, b});
        }
    }
    return d.Build();
}

std::shared_ptr<Mesh> MeshAssets::Load(std::string_view name, std::string& error) {
    const std::string key = IsBuiltin(name) ? std::string(name) : ResourceKey(name);
    if (auto it = MeshCache().find(key); it != MeshCache().end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (IsBuiltin(name)) {
        mesh = Builtin(name.substr(kBuiltin.size()));
        if (!mesh) error = "no built-in mesh '" + std::string(name) + "' (builtin:cube, builtin:quad, builtin:cylinder)";
    } else {
        mesh = FromFile(name, error);
    }
    // Failures are not remembered, so asking for the same name again makes a new attempt.
    if (mesh) {
        MeshCache().emplace(key, mesh);
        // Keeps the spelling used by the first load; a later name with the same key returns this
        // mesh and is saved under the first one.
        Names()[mesh.get()] = std::string(name);
    }
    return mesh;
}

std::string MeshAssets::NameOf(const Mesh* mesh) {
    auto it = Names().find(mesh);
    return it == Names().end() ? std::string() : it->second;
}

void FieldTraits<std::shared_ptr<Mesh>>::Load(std::shared_ptr<Mesh>& v, const json& j, LoadContext&) {
    LoadResourceField(v, j, "a mesh (\"builtin:cube\" or an OBJ)", MeshAssets::Load);
}

void FieldTraits<std::shared_ptr<Mesh>>::Save(const std::shared_ptr<Mesh>& v, json& out) {
    if (!v) {
        out = nullptr;
        return;
    }
    const std::string name = MeshAssets::NameOf(v.get());
    if (!name.empty()) {
        out = name;
        return;
    }
    // A mesh without a name is written as its counts only, not its geometry: a directly made cube
    // gives 24 vertices and its submesh count.
    out = json{{"vertices", v->vertexCount()}, {"subMeshes", v->subMeshCount()}};
}
