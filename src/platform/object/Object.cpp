/*
 * Gives each object its id and liveness token, and forwards destruction, copying and persistence
 * to the engine.
 */
#include "platform/object/Object.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"

namespace {
// Atomic, so objects constructed on different threads still draw different ids; the first gets 1.
std::atomic<unsigned long long> gNextId{1};
}

Object::Object() : id_(gNextId++), alive_(std::make_shared<ObjectAlive>()) {}

void Object::Destroy(Object* obj, float delay) { Engine::Get().DestroyLater(obj, delay); }

void Object::DestroyImmediate(Object* obj) { Engine::Get().DestroyNow(obj); }

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return Engine::Get().Copy(original, parent, parent == nullptr);
}

void Object::DontDestroyOnLoad(GameObject* obj) { Engine::Get().MakePersistent(obj); }
