#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
// Awake on creation (or first activation), OnEnable/OnDisable on every
// (de)activation, Start once before the first Update, FixedUpdate per physics
// step, Update and LateUpdate per frame, OnDestroy when removed.
// Override the hooks as public members; the engine only dispatches per-frame
// hooks a class actually overrides.
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/KindCast.h"
#include "platform/object/Object.h"
#include "platform/schema/ComponentType.h"

class Collider2D;
struct Collision2D;
class Routine;
template <class T>
class Schema;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const ComponentType& Type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    // After a copy's described fields were copied: for components with state of their own
    // (physics bodies, meshes) that the field list does not cover.
    virtual void OnCopied(const Component& /*original*/, const CopyContext& /*ctx*/) {}
    // After a scene or prefab file filled in every field: throws FieldError ("field 'radius': ...")
    // for values that are wrong together or out of range; the loader adds file and object path.
    virtual void Validate() const {}

    // Timed routines run on this component and stop when its object is deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Delayed calls of a public operation by name, after `delay` game seconds.
    void Invoke(const std::string& operation, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // Calls a described operation now; false when the class has no such operation.
    bool CallOperation(const std::string& operation, const OperationArg& arg = {});

    // The described fields as JSON, for tests and debugging.
    json Dump() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectCopier;
    friend class SceneFileReader;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable has run and OnDisable has not
    bool startQueued_ = false;
    int slot_[3] = {-1, -1, -1};  // places in the engine's per-frame lists
};

// GameObject's lookups by kind need Component complete, so they live here.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyPending()) continue;
        if (auto* t = CastTo<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroyPending()) continue;
        if (auto* t = CastTo<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
