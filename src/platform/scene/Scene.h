#pragma once
// A loaded scene: owns its objects. The engine also keeps two special scenes:
// the one for objects that survive scene loads, and a dormant one that holds
// prefab templates (no lifecycle ever runs there).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Lifecycle calls run for objects of live scenes only.
    bool live() const { return live_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class ObjectCopier;

    GameObject* Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);

    std::string name_;
    int buildIndex_;
    bool live_;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};
