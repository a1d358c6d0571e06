#pragma once
// Scene loading by name or build index, and prefab templates by resource path.
// Loads take effect at the end of the frame; asynchronous loads report progress
// and hold at 0.9 until activation is allowed.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/AsyncOperation.h"

class GameObject;
class Scene;

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();

    // Where scene files are looked up: <assets>/scenes first, then added folders.
    static void AddSceneDirectory(const std::filesystem::path& dir);
    // Throws SceneError for a name not found, or one that leaves the folders (NotInside).
    static std::filesystem::path SceneFile(const std::string& name);
    static std::string NotInside(const std::string& name);
    static bool SceneExists(const std::string& name);

    // Prefabs holding prefabs may go this many files deep. Each level's template
    // holds a copy of everything below it, so a long chain would cost memory with
    // the square of its length, and the reading recurses once per level.
    static constexpr size_t kMaxPrefabNesting = 16;

    // A prefab template ("Cargamentos/3" -> <assets>/resources/Cargamentos/3.prefab),
    // read once; nullptr when there is none. Throws SceneError for a malformed file,
    // and one naming the prefab and the chain for nesting past kMaxPrefabNesting.
    static GameObject* LoadPrefab(const std::string& path);
    static void ForgetCaches();
};
