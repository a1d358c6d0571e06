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
#include <memory>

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

// A scene file read a part at a time, so that a load can tell how far it has come
// and keep each frame short: the first step reads the file and builds every object,
// each later one loads the fields of up to `perStep` more components, the last lets
// every component check its state. Until the read is whole its objects lie dormant in
// the scene. A step that fails throws SceneError as LoadInto does and takes away
// everything the read built; the read is then of no further use.
class SceneRead {
public:
    SceneRead(std::filesystem::path file, Scene& scene);
    ~SceneRead();
    SceneRead(const SceneRead&) = delete;
    SceneRead& operator=(const SceneRead&) = delete;

    // Does the next part; true once the scene is whole.
    bool Step(std::size_t perStep);
    // The share of the work done, 0 to 1: building the objects and the checks count one
    // component's fields each.
    float progress() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
