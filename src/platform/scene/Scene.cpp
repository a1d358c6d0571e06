/*
 * Keeps objects in a map keyed by their own address, which owns them, and beside it an ordered
 * list of root pointers that owns nothing. The two are updated separately: Adopt and Release leave
 * the root list alone.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <iterator>

#include "platform/object/ComponentIndex.h"
#include "platform/object/GameObject.h"
#include "platform/object/ListedKinds.h"

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

// Defined here because destroying the map needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::Adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->scene_ = this;
    objects_[raw] = std::move(obj);
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    auto it = objects_.find(obj);
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(it->second);
    objects_.erase(it);
    return owned;
}

void Scene::AddRoot(GameObject* obj) {
    roots_.push_back(obj);
    if (ListedKinds::Shown(*obj)) ComponentIndex::Touch();
}

void Scene::RemoveRoot(GameObject* obj) {
    // From the back: an object being read from a file is the newest root when it gets its parent.
    auto it = std::find(roots_.rbegin(), roots_.rend(), obj);
    // A reverse iterator's base() lies one past its element, so it is advanced first.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
    if (ListedKinds::Shown(*obj)) ComponentIndex::Touch();
}
