#pragma once
// Reads scene and prefab files (JSON) into dormant objects.
//
// Scene file:  {"objects": [OBJECT, ...]}
// Prefab file: OBJECT
// OBJECT:      {"name": "Player", "tag": "Player", "layer": "Default", "active": true,
//               "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//               "components": [{"type": "CarController", "enabled": true, "speed": 50, ...}],
//               "children": [OBJECT, ...]}
//          or   {"prefab": "Cargamentos/3", ...the same keys, which override or add}
// References are paths whose first segment names a root object of the same file
// ("Player/Tractor/COM"), or "res:PATH" for a prefab resource.
#include <cstddef>
#include <filesystem>

class GameObject;
class Scene;

class SceneLoader {
public:
    // The most objects one scene or prefab file may make, counting every object
    // its prefab instances copy: a few small prefabs, each holding copies of the
    // next, would otherwise make millions.
    static constexpr size_t kMaxObjects = 100000;

    // Throws SceneError naming the file, the object path and the field, and for a
    // file that would make more than kMaxObjects, naming the prefab that passes it.
    static void LoadInto(const std::filesystem::path& file, Scene& scene);
    static GameObject* LoadPrefab(const std::filesystem::path& file, Scene& templates);
};
