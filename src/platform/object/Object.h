#pragma once
// Base of everything that lives in a scene: game objects and their components.
#include <memory>
#include <string>

#include "platform/object/Ref.h"

class GameObject;
class Transform;

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    unsigned long long GetInstanceID() const { return id_; }
    std::weak_ptr<ObjectAlive> AliveToken() const { return alive_; }
    // True once destroyed for good (DestroyImmediate, or the end of the frame after Destroy).
    bool IsDestroyed() const { return !alive_; }
    // True from the moment Destroy was asked for.
    bool IsDestroyPending() const { return destroyPending_ || !alive_; }

    // Removal at the end of the frame, or after `delay` game seconds.
    static void Destroy(Object* obj, float delay = 0);
    static void DestroyImmediate(Object* obj);
    // A deep copy of the object's hierarchy (see GameObject::Instantiate).
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static void DontDestroyOnLoad(GameObject* obj);

protected:
    friend class Engine;
    friend class Scene;
    friend class GameObject;
    void MarkDestroyed() { alive_.reset(); }

    bool destroyPending_ = false;

private:
    unsigned long long id_;
    std::shared_ptr<ObjectAlive> alive_;
};
