/*
 * Builds a tree of game objects from a JSON description, with a MeshCombiner on its root. ReadFile
 * gets the text and Parse reads it; ReadObject handles one object and comes back through
 * ReadChildren for those below it, while ReadParts adds meshes and materials. Errors in the
 * content are thrown with the JSON path where they arose, and Parse turns them into a null result
 * and a message, destroying the half-built tree. A reader serves one Parse and holds the folder
 * for mesh files and the materials shared across the tree.
 */
#include "meshtools/CombineFileReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <nlohmann/json.hpp>

#include "meshtools/MeshCombiner.h"
#include "platform/mesh/ObjReader.h"
#include "platform/object/Transform.h"
#include "platform/schema/FieldTraits.h"
#include "platform/object/GameObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/scene/Resources.h"
#include "platform/schema/JsonReader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using nlohmann::json;

// The path leads the message, so an error in the third child's mesh starts with
// "$.children[2].mesh: ".
[[noreturn]] void Bad(const std::string& path, const std::string& what) {
    throw FieldError(path + ": " + what);
}

// "expected ..., got ..." with the value cut short the way scene files show it.
[[noreturn]] void Expected(const std::string& path, const std::string& expected, const json& got) {
    try {
        // Fail's exception is caught only to put the path in front; Bad then throws it anew.
        fieldjson::Fail(expected, got);
    } catch (const FieldError& e) {
        Bad(path, e.what());
    }
}

std::string Item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Null means the key is absent. A key written with the value null is present, so it reaches its
// reader and fails the type check there.
const json* Member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A misspelt key would otherwise drop a mesh or a material without a word.
void CheckKeys(const json& j, const std::string& path, std::span<const std::string_view> keys) {
    if (!j.is_object()) Expected(path, "an object", j);
    for (const auto& item : j.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            Bad(path, "unknown key '" + item.key() + "'");
        }
    }
}

float ReadFinite(const json& j, const std::string& path) {
    const auto f = JsonReader::Float(j);
    if (!f) Expected(path, "a finite number", j);
    return *f;
}

Vector3 ReadVector3(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) Expected(path, "[x, y, z]", j);
    return {ReadFinite(j[0], Item(path, 0)), ReadFinite(j[1], Item(path, 1)),
            ReadFinite(j[2], Item(path, 2))};
}

// Each part is optional, and one left out keeps the value the transform already has.
void ReadPose(const json& j, const std::string& path, Transform& transform) {
    const json* position = Member(j, "position");
    const json* rotation = Member(j, "rotation");
    const json* scale = Member(j, "scale");
    if (position) transform.SetLocalPosition(ReadVector3(*position, path + ".position"));
    if (rotation) transform.SetLocalEulerAngles(ReadVector3(*rotation, path + ".rotation"));
    if (scale) transform.SetLocalScale(ReadVector3(*scale, path + ".scale"));
}

std::vector<int> ReadTriangles(const json& j, const std::string& path, int vertexCount) {
    if (!j.is_array()) Expected(path, "an array of vertex indices", j);
    // Seven indices would make two triangles with one left over and are refused. An empty array
    // passes and gives a submesh without triangles.
    if (j.size() % 3 != 0) {
        Bad(path, std::to_string(j.size()) + " indices do not make whole triangles");
    }
    std::vector<int> indices;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer()) Expected(Item(path, i), "a vertex index", j[i]);
        // Read as long long so that a value too big for int meets the range check before the cast
        // below. With 4 vertices, 0 to 3 pass while -1 and 4 fail.
        const long long index = j[i].get<long long>();
        if (index < 0 || index >= vertexCount) {
            Bad(Item(path, i), j[i].dump() + " does not name one of the " +
                                   std::to_string(vertexCount) + " vertices");
        }
        indices.push_back(static_cast<int>(index));
    }
    return indices;
}

std::shared_ptr<Mesh> ReadInlineMesh(const json& j, const std::string& path) {
    static constexpr std::string_view kKeys[] = {"vertices", "submeshes"};
    CheckKeys(j, path, kKeys);
    const json* vertices = Member(j, "vertices");
    const json* submeshes = Member(j, "submeshes");
    if (!vertices || !submeshes) {
        Bad(path, "a mesh written out needs \"vertices\" and \"submeshes\"");
    }
    if (!vertices->is_array()) Expected(path + ".vertices", "an array of [x, y, z]", *vertices);
    if (!submeshes->is_array()) {
        Expected(path + ".submeshes", "an array of index arrays", *submeshes);
    }

    std::vector<Vector3> points;
    for (size_t i = 0; i < vertices->size(); ++i) {
        points.push_back(ReadVector3((*vertices)[i], Item(path + ".vertices", i)));
    }
    auto mesh = std::make_shared<Mesh>();
    // The order matters: the vertices go in first because vertexCount() is the limit for the
    // indices, and the submesh count must be set before the submeshes are filled. Normals and
    // bounds come last, from the finished geometry.
    mesh->SetVertices(std::move(points));
    mesh->SetSubMeshCount(static_cast<int>(submeshes->size()));
    for (size_t s = 0; s < submeshes->size(); ++s) {
        const std::string at = Item(path + ".submeshes", s);
        mesh->SetTriangles(ReadTriangles((*submeshes)[s], at, mesh->vertexCount()),
                           static_cast<int>(s));
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The name goes on a "usemtl" line, which ends at the first blank.
bool IsMaterialName(const json& j) {
    if (!j.is_string()) return false;
    const std::string& name = j.get_ref<const std::string&>();
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    return !name.empty() && std::none_of(name.begin(), name.end(), blank);
}

}  // namespace

GameObject* CombineFileReader::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    auto text = Resources::ReadFile(path);
    // A read that succeeds does not rule out a directory on every system, so that is tested
    // separately. The error_code form keeps the test itself from throwing.
    if (!text || std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot read the file";
        return nullptr;
    }
    return Parse(*text, path, error);
}

GameObject* CombineFileReader::Parse(const std::string& text, const std::string& file,
                                     std::string& error) {
    json doc;
    try {
        doc = JsonReader::Parse(text, file);
    } catch (const JsonError& e) {
        error = e.what();
        return nullptr;
    }
    // Mesh file names are taken relative to the description's own folder, not the working
    // directory.
    CombineFileReader reader(std::filesystem::path(file).parent_path());
    GameObject* parent = GameObject::Create("GameObject");
    try {
        JsonReader::Guard(file, [&] { reader.ReadObject(doc, "$", *parent, true); });
    } catch (const JsonError& e) {
        // Each child is attached before it is read, so destroying the parent also takes the child
        // in which the reading failed.
        Object::DestroyImmediate(parent);
        error = e.what();
        return nullptr;
    } catch (const FieldError& e) {
        Object::DestroyImmediate(parent);
        // A FieldError knows only the place inside the document, so the file name is added here.
        error = file + ": " + e.what();
        return nullptr;
    }
    // Added only once the whole tree has been read. The parent may not name a mesh or materials,
    // so these are the first filter and renderer it gets from this reader.
    parent->AddComponent<MeshFilter>();
    parent->AddComponent<MeshRenderer>();
    parent->AddComponent<MeshCombiner>();
    return parent;
}

void CombineFileReader::ReadObject(const json& j, const std::string& path, GameObject& object,
                                   bool isParent) {
    // The parent's own mesh and materials are what the merge makes.
    static constexpr std::string_view kKeys[] = {"name",  "active",   "position", "rotation",
                                                 "scale", "children", "mesh",     "materials"};
    // The parent may use only the first six keys, the other objects all eight. "mesh" and
    // "materials" must therefore stay last in the list, and a new key for all objects needs both
    // counts raised.
    CheckKeys(j, path, std::span(kKeys).first(isParent ? 6 : 8));
    if (const json* name = Member(j, "name")) {
        if (!name->is_string()) Expected(path + ".name", "a string", *name);
        object.name = name->get<std::string>();
    }
    if (const json* active = Member(j, "active")) {
        if (!active->is_boolean()) Expected(path + ".active", "true or false", *active);
        object.SetActive(active->get<bool>());
    }
    ReadPose(j, path, *object.transform());
    ReadParts(j, path, object);
    ReadChildren(j, path, object);
}

void CombineFileReader::ReadChildren(const json& j, const std::string& path, GameObject& object) {
    const json* children = Member(j, "children");
    if (!children) return;
    if (!children->is_array()) Expected(path + ".children", "an array of objects", *children);
    for (size_t i = 0; i < children->size(); ++i) {
        GameObject* child = GameObject::Create("GameObject");
        // Attached before reading, as the cleanup in Parse depends on it. The pose read next is
        // then relative to this parent.
        child->transform()->SetParent(object.transform(), false);
        ReadObject((*children)[i], Item(path + ".children", i), *child, false);
    }
}

// The two keys are independent: an object gets a filter only with "mesh" and a renderer only with
// "materials", and one with neither serves as a plain group.
void CombineFileReader::ReadParts(const json& j, const std::string& path, GameObject& object) {
    if (const json* mesh = Member(j, "mesh")) {
        object.AddComponent<MeshFilter>()->sharedMesh = ReadMesh(*mesh, path + ".mesh");
    }
    if (const json* materials = Member(j, "materials")) {
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->sharedMaterials = ReadMaterials(*materials, path + ".materials");
    }
}

std::shared_ptr<Mesh> CombineFileReader::ReadMesh(const json& j, const std::string& path) const {
    if (j.is_object()) return ReadInlineMesh(j, path);
    if (!j.is_string()) {
        Expected(path, "an OBJ file name or {\"vertices\": [...], \"submeshes\": [...]}", j);
    }
    std::string error;
    // Joining paths with / keeps an absolute name as it is; only a relative one is looked up under
    // folder_.
    auto mesh = ObjReader::ReadFile((folder_ / j.get<std::string>()).string(), error);
    if (!mesh) Bad(path, error);
    return mesh;
}

std::vector<std::shared_ptr<Material>> CombineFileReader::ReadMaterials(const json& j,
                                                                        const std::string& path) {
    if (!j.is_array()) Expected(path, "an array of material names", j);
    std::vector<std::shared_ptr<Material>> slots;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!IsMaterialName(j[i])) Expected(Item(path, i), "a material name without blanks", j[i]);
        // A name new to the table gives an empty entry, filled on the next line, so two children
        // naming the same material share one Material object. Slots keep the order of the file,
        // repeats included.
        auto& material = materials_[j[i].get<std::string>()];
        if (!material) material = std::make_shared<Material>(j[i].get<std::string>());
        slots.push_back(material);
    }
    return slots;
}
