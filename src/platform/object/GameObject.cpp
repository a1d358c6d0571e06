/*
 * Creates objects, attaches their components and finds objects by name, tag or kind. Creation has
 * two stages: CreateDormant hands a new object to its scene and gives it a Transform, and Create
 * then has the engine refresh its active state. Components enter through Attach, which sets their
 * owner and type before storing them. Name and tag searches walk the active hierarchies afresh on
 * each call, while a search by kind reads the engine's component index.
 */
#include "platform/object/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/ListedKinds.h"
#include "platform/scene/Scene.h"
#include "platform/object/Transform.h"

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    Engine& engine = Engine::Get();
    GameObject* go = CreateDormant(name, scene ? *scene : *engine.activeScene());
    engine.RefreshActive(go);
    return go;
}

GameObject* GameObject::CreateDormant(const std::string& name, Scene& scene) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = scene.Adopt(std::move(owned));
    go->name = name;
    scene.AddRoot(go);
    const ComponentType& type = ComponentTypeOf<Transform>();
    // Goes through Attach rather than AddComponent, so the engine gets no ComponentAdded call for
    // a dormant object. transform_ must be set before the object is used further, since
    // CollectHierarchy and parentObject follow it without a null check.
    go->transform_ = static_cast<Transform*>(go->Attach(type.create(), type));
    return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    c->gameObject_ = this;
    // Set before the listed-kind test below, which looks the component up by its type's id.
    c->type_ = &type;
    components_.push_back(std::move(c));
    // Components of objects not yet active (loads, copies) are nobody's concern until activation.
    if (activeInHierarchy_ && ListedKinds::Holds(*components_.back())) ComponentIndex::Touch();
    return components_.back().get();
}

Component* GameObject::AddComponent(const ComponentType& type) {
    Component* c = Attach(type.create(), type);
    Engine::Get().ComponentAdded(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Get().RefreshActive(this);
}

void GameObject::SendMessage(const std::string& operation) {
    // An operation may add or destroy components, so the calls run over a snapshot of weak refs. A
    // component destroyed by an earlier call reads as empty and is skipped; one added meanwhile is
    // not called this time.
    std::vector<Ref<Component>> comps;
    for (const auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (c) c->CallOperation(operation);
    }
}

void GameObject::CollectHierarchy(bool includeInactive, std::vector<GameObject*>& out) const {
    // An inactive object ends the walk here, so nothing below it is visited either.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->children()) child->gameObject()->CollectHierarchy(includeInactive, out);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

const std::vector<void*>& GameObject::FindAllOfKind(const KindCast& kind) {
    return Engine::Get().componentIndex().Find(kind);
}

std::vector<GameObject*> GameObject::AllActive() {
    std::vector<GameObject*> all;
    for (const auto& scene : Engine::Get().loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) root->CollectHierarchy(false, all);
    }
    return all;
}

namespace {
template <class F>
void ForEachActiveObject(F&& f) {
    // The full list is built before the first call, so returning false from f saves further calls
    // but not the walk.
    for (GameObject* o : GameObject::AllActive()) {
        if (!f(o)) return;
    }
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject* o) {
        // An object waiting for its end-of-frame removal can still be in the list, but no longer
        // counts as a match.
        if (o->name == name && !o->IsDestroyPending()) found = o;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject* o) {
        if (o->tag == tag && !o->IsDestroyPending()) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachActiveObject([&](GameObject* o) {
        if (o->tag == tag && !o->IsDestroyPending()) out.push_back(o);
        return true;
    });
    return out;
}
