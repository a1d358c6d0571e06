#pragma once
// Reads what `hayride-tools combine` merges: a parent object and its children
// as JSON, built as live objects so MeshCombiner works on them as it would
// in a scene.
//
//   {"name": "Fence", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "children": [
//      {"name": "Post", "active": true, "position": [2, 0, 0],
//       "mesh": "post.obj",                        <- relative to the JSON file
//       "materials": ["Wood"]},                    <- one name per slot
//      {"name": "Sign",
//       "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "submeshes": [[0, 2, 1]]},
//       "materials": ["Paint", "Wood"],
//       "children": [...]}]}
//
// Every key is optional. An object with "mesh" gets a MeshFilter, one with
// "materials" a MeshRenderer (a holder without one is how content goes
// wrong, so the file can say so); the parent always gets both and a
// MeshCombiner, and takes no "mesh" or "materials" of its own. Rotations are
// Euler angles in degrees. Equal material names are one shared material.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameObject;
class Material;
class Mesh;

class CombineFileReader {
public:
    // The parent, built in the active scene. Null on bad input, with nothing
    // left behind and `error` reading "FILE: $.children[1].mesh: what".
    static GameObject* ReadFile(const std::string& path, std::string& error);
    // `file` names the source in messages; OBJ paths are relative to its folder.
    static GameObject* Parse(const std::string& text, const std::string& file, std::string& error);

private:
    using json = nlohmann::json;
    explicit CombineFileReader(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Each throws FieldError("PATH: what") for the first bad element.
    void ReadObject(const json& j, const std::string& path, GameObject& object, bool isParent);
    void ReadChildren(const json& j, const std::string& path, GameObject& object);
    void ReadParts(const json& j, const std::string& path, GameObject& object);
    std::shared_ptr<Mesh> ReadMesh(const json& j, const std::string& path) const;
    std::vector<std::shared_ptr<Material>> ReadMaterials(const json& j, const std::string& path);

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
};
