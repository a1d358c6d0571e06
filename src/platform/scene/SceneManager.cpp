/*
 * Passes scene loads on to the Engine as requests, finds scene files by name and keeps prefab
 * templates cached by resource path. SceneFile searches the asset folder and then the added ones
 * in order. LoadPrefab reads a template through SceneLoader, which calls back here for each prefab
 * the file refers to, so calls nest and a shared list of paths being read stops cycles and chains
 * that are too deep.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"

namespace {
std::vector<std::filesystem::path>& ExtraDirs() {
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}
std::map<std::string, Ref<GameObject>>& Prefabs() {
    static std::map<std::string, Ref<GameObject>> prefabs;
    return prefabs;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
    Engine::Get().RequestSceneLoad(name, ProjectSettings::Get().BuildIndexOf(name));
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = ProjectSettings::Get().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        throw SceneError("no scene at build index " + std::to_string(buildIndex));
    }
    Engine::Get().RequestSceneLoad(scenes[buildIndex], buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Get().RequestSceneLoadAsync(name, ProjectSettings::Get().BuildIndexOf(name));
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

void SceneManager::AddSceneDirectory(const std::filesystem::path& dir) { ExtraDirs().push_back(dir); }

std::filesystem::path SceneManager::SceneFile(const std::string& name) {
    // Must come before the join below, as joining an absolute path would replace the folder
    // altogether.
    if (!Resources::StaysInside(name)) throw SceneError(NotInside(name));
    std::vector<std::filesystem::path> dirs{Resources::AssetRoot() / "scenes"};
    dirs.insert(dirs.end(), ExtraDirs().begin(), ExtraDirs().end());
    for (const auto& d : dirs) {
        auto f = d / (name + ".json");
        std::error_code ec;
        // With the error code given, a folder that cannot be examined counts as not holding the
        // file instead of throwing.
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    throw SceneError("scene '" + name + "' not found (looked in " + dirs.front().string() + " and " +
                     std::to_string(dirs.size() - 1) + " other folders)");
}

std::string SceneManager::NotInside(const std::string& name) {
    return "scene name '" + name + "' leaves the scenes folder (an absolute path or a '..' part)";
}

bool SceneManager::SceneExists(const std::string& name) {
    try {
        SceneFile(name);
        return true;
    } catch (const SceneError&) {
        return false;
    }
}

GameObject* SceneManager::LoadPrefab(const std::string& path) {
    auto& cache = Prefabs();
    // An entry counts only while its Ref still holds an object; otherwise the file is read again
    // and the entry overwritten.
    if (auto it = cache.find(path); it != cache.end() && it->second) return it->second.get();
    auto file = Resources::Find(path, {".prefab"});
    if (!file) return nullptr;
    // A prefab that contains itself, directly or through others, would be read forever.
    static std::vector<std::string> reading;
    const auto chain = [&] {
        std::string text;
        for (const std::string& p : reading) text += "'" + p + "' -> ";
        return text + "'" + path + "'";
    };
    // The cache is written only after a read succeeds, so a prefab met again inside itself gets
    // this far. If A holds B and B holds A, the message ends in 'A' -> 'B' -> 'A'.
    if (std::find(reading.begin(), reading.end(), path) != reading.end()) {
        throw SceneError(file->string() + ": the prefab contains itself: " + chain());
    }
    // Sixteen reads may be open at once; a seventeenth is refused.
    if (reading.size() >= kMaxPrefabNesting) {
        throw SceneError(file->string() + ": prefab '" + path + "' is nested more than " +
                         std::to_string(kMaxPrefabNesting) + " prefabs deep: " + chain());
    }
    reading.push_back(path);
    GameObject* prefab = nullptr;
    try {
        prefab = SceneLoader::LoadPrefab(*file, Engine::Get().templateScene());
    } catch (...) {
        // The list outlives this call, so a path left on it would make the next read of that
        // prefab look like a cycle.
        reading.pop_back();
        throw;
    }
    reading.pop_back();
    cache[path] = prefab;
    return prefab;
}

void SceneManager::ForgetCaches() { Prefabs().clear(); }
