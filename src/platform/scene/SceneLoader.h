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
#include <filesystem>

class GameObject;
class Scene;

class SceneLoader {
public:
    // Throws SceneError naming the file, the object path and the field.
    static void LoadInto(const std::filesystem::path& file, Scene& scene);
    static GameObject* LoadPrefab(const std::filesystem::path& file, Scene& templates);
};
