#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/KindCast.h"
#include "platform/schema/ComponentRegistry.h"
#include "platform/object/Object.h"

class Component;
class ComponentType;
class Scene;
class Transform;

class GameObject : public Object {
public:
    // A new empty object at the root of the active scene (or of `scene`).
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;  // out of line, where Component is complete

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // This object and its descendants in hierarchy order.
    void CollectHierarchy(bool includeInactive, std::vector<GameObject*>& out) const;
    GameObject* parentObject() const;

    // Calls the named operation on every component that has it.
    void SendMessage(const std::string& operation);

    // Active objects only, in every loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Every active object of every loaded scene, in hierarchy order.
    static std::vector<GameObject*> AllActive();
    // Enabled components of kind T on active objects, in hierarchy order. The engine keeps
    // these lists between frames, so a look costs nothing while the scenes stay as they are.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();
    // The same for a kind given by its cast, as the kind's parts (void*); valid until the
    // scenes change.
    static const std::vector<void*>& FindAllOfKind(const KindCast& kind);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Object;
    friend class ObjectCopier;
    friend class SceneFileReader;

    GameObject() = default;
    // Created but not activated: loaders and the copier activate whole hierarchies at once.
    static GameObject* CreateDormant(const std::string& name, Scene& scene);
    Component* Attach(std::unique_ptr<Component> c, const ComponentType& type);

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectHierarchy(includeInactive, objects);
    for (GameObject* o : objects) {
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectHierarchy(includeInactive, objects);
    std::vector<T*> out;
    for (GameObject* o : objects) {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    const std::vector<void*>& found = FindAllOfKind(KindOf<T>());
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    const std::vector<void*>& found = FindAllOfKind(KindOf<T>());
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* part : found) out.push_back(static_cast<T*>(part));
    return out;
}
